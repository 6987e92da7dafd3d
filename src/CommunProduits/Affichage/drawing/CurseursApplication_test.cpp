/*
 * Checks the cursor list against the program's real resources, the load through the application
 * hook, and the handling of missing or bad pictures. The tests share the one process-wide table,
 * so the fixture empties it around each of them. The last test builds its own module in a
 * temporary folder, with files named like the resources.
 */
#include "CommunProduits/Affichage/drawing/CurseursApplication.h"

#include "platform/ApplicationInitHook.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPixmap>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Without the emptying on both sides, cursors loaded by one test would still be there in the next,
// and the checks made before loading would depend on the order of the tests.
class Curseurs : public ::testing::Test
{
protected:
    void SetUp() override { OublierCurseurs(); }
    void TearDown() override { OublierCurseurs(); }
};

QImage ImageRessource(const QString& ANom)
{
    return QImage(ModuleCurseurs() + QLatin1Char('/') + ANom);
}

bool MemeImage(const QCursor& ACurseur, const QImage& AImage)
{
    // QImage's equality also compares pixel formats, and a trip through a pixmap may change the
    // format, so both sides are brought to ARGB32 first.
    return ACurseur.pixmap().toImage().convertToFormat(QImage::Format_ARGB32) ==
           AImage.convertToFormat(QImage::Format_ARGB32);
}

void EcrirePng(const QString& AChemin, const QImage& AImage, const QString& APointChaud)
{
    QImageWriter w(AChemin, "PNG");
    // A null string, as made by {}, writes no HotSpot text at all.
    if (!APointChaud.isNull()) w.setText(QStringLiteral("HotSpot"), APointChaud);
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(w.write(AImage)) << AChemin.toStdString();
}

} // namespace

TEST_F(Curseurs, SetIsCompleteAndEveryPictureCarriesItsHotSpot)
{
    QList<TCursor> ordre;
    QSet<QString> noms;
    for (const TypeCurseurApplication& c : CurseursDeLApplication) {
        ordre << c.Numero;
        noms.insert(c.Ressource);
        const QImage image = ImageRessource(c.Ressource);
        ASSERT_FALSE(image.isNull()) << c.Ressource;
        EXPECT_EQ(image.size(), QSize(32, 32)) << c.Ressource;
        const QStringList point = image.text("HotSpot").split(',');
        ASSERT_EQ(point.size(), 2) << c.Ressource;
        EXPECT_TRUE(image.rect().contains(point[0].toInt(), point[1].toInt())) << c.Ressource;
    }
    // Spells out the loading order: 2, 1, then 3 to 14, then 17, 15, 16, then 18 to 42, which
    // makes 2 + 12 + 3 + 25 = 42 numbers.
    QList<TCursor> attendu{2, 1};
    for (TCursor n = 3; n <= 14; ++n) attendu << n;
    attendu << 17 << 15 << 16;
    for (TCursor n = 18; n <= 42; ++n) attendu << n;
    EXPECT_EQ(ordre, attendu);
    // A set drops duplicates, so 42 names here means that no resource name is used twice.
    EXPECT_EQ(noms.size(), 42);

    EXPECT_EQ(ChargerCurseurs(ModuleCurseurs()), 42);
    for (TCursor n = 1; n <= 42; ++n) EXPECT_TRUE(CurseurCharge(n)) << n;
    EXPECT_FALSE(CurseurCharge(43));
}

TEST_F(Curseurs, ControlShowsItsCursorOnceTheApplicationIsInitialised)
{
    QWidget controle;
    AffecterCurseur(&controle, 25);
    EXPECT_EQ(controle.cursor().shape(), Qt::ArrowCursor);   // not loaded yet: the default arrow
    RunApplicationInitHook();   // what the application object does while it initialises
    // The widget holds the arrow it was given before the load, so the cursor has to be assigned
    // again.
    AffecterCurseur(&controle, 25);
    EXPECT_EQ(controle.cursor().shape(), Qt::BitmapCursor);
    EXPECT_TRUE(MemeImage(controle.cursor(), ImageRessource("CurseurClic")));
    EXPECT_EQ(controle.cursor().hotSpot(), QPoint(13, 2));
    EXPECT_TRUE(MemeImage(CurseurEcran(30), ImageRessource("CurseurCtrl+Clic")));
    // the system's cursors keep their numbers
    EXPECT_EQ(CurseurEcran(crDefault).shape(), Qt::ArrowCursor);
    EXPECT_EQ(CurseurEcran(crIBeam).shape(), Qt::IBeamCursor);
    EXPECT_EQ(CurseurEcran(crHandPoint).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(CurseurEcran(-99).shape(), Qt::ArrowCursor);
    EXPECT_EQ(CurseurEcran(43).shape(), Qt::ArrowCursor);
}

// A module that holds only some of the names, and pictures that are not cursors.
TEST_F(Curseurs, MissingOrBadResourcesLeaveTheDefaultArrow)
{
    QTemporaryDir module;
    ASSERT_TRUE(QFile::copy(ModuleCurseurs() + "/CurseurClic", module.filePath("CurseurClic")));
    QImage petite(16, 8, QImage::Format_ARGB32);
    petite.fill(Qt::blue);
    EcrirePng(module.filePath("CurseurRetard"), petite, {});             // no hot spot: the corner
    EcrirePng(module.filePath("CurseurSeuil"), petite, "40,3");          // outside: the corner
    // The last pixel of a 16 × 8 picture, hence the largest hot spot accepted.
    EcrirePng(module.filePath("CurseurAbsence"), petite, "15,7");
    // Only the width of 300 passes the limit of 256; one side is enough to refuse the picture.
    QImage grande(300, 20, QImage::Format_ARGB32);
    grande.fill(Qt::red);
    EcrirePng(module.filePath("CurseurSuppression"), grande, "1,1");     // too large for a cursor
    QFile texte(module.filePath("CurseurInfirmerie"));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("pas une image");
    // Closing flushes the text to disk before the loader opens the file.
    texte.close();
    // a damaged header (the bounds of the header's size are LireImageBornee's own, tested there)
    QByteArray forge;
    {
        QBuffer b(&forge);
        b.open(QIODevice::WriteOnly);
        QImage(1, 1, QImage::Format_ARGB32).save(&b, "PNG");
    }
    // In a PNG, 8 bytes of signature, 4 of length and 4 of chunk type come before the width, so
    // byte 16 is its highest byte: a width of 1 becomes 2130706433, and the header's checksum no
    // longer matches.
    forge[16] = char(0x7F);
    QFile forgee(module.filePath("CurseurCalcul2"));
    ASSERT_TRUE(forgee.open(QIODevice::WriteOnly));
    forgee.write(forge);
    forgee.close();

    // The four are CurseurClic, CurseurRetard, CurseurSeuil and CurseurAbsence.
    EXPECT_EQ(ChargerCurseurs(module.path()), 4);
    EXPECT_EQ(CurseurEcran(10).hotSpot(), QPoint(0, 0));
    EXPECT_EQ(CurseurEcran(37).hotSpot(), QPoint(0, 0));
    EXPECT_EQ(CurseurEcran(9).hotSpot(), QPoint(15, 7));
    // 42 is too wide, 24 is plain text, 33 has the damaged header, and 1 and 13 have no file in
    // the module.
    for (TCursor n : {42, 24, 33, 1, 13}) {
        EXPECT_FALSE(CurseurCharge(n)) << n;
        QWidget controle;
        AffecterCurseur(&controle, n);
        EXPECT_EQ(controle.cursor().shape(), Qt::ArrowCursor) << n;
    }
    EXPECT_EQ(ChargerCurseurs(module.filePath("absent")), 0);
}
