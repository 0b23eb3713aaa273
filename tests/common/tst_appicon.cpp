// The program icon comes at the sizes the title bars and
// the desktop use.
#include "common/appicon.h"
#include "testregistry.h"

#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTest>

class TestAppIcon : public QObject
{
    Q_OBJECT
private slots:
    void offersEachDrawnSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("title bar picture is 32 pixels") << 32;
        QTest::newRow("desktop picture is 48 pixels") << 48;
    }

    void offersEachDrawnSize()
    {
        QFETCH(int, size);
        const QIcon icon = programIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // A real drawing: transparent corners, an opaque middle, a handful of flat colours.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        QSet<QRgb> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() >= 4 && colours.size() <= 16,
                 qPrintable(QStringLiteral("%1 colours").arg(colours.size())));
    }
};

#include "tst_appicon.moc"
PLIMETRA_REGISTER_TEST(TestAppIcon);
