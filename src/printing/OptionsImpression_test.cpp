/*
 * Checks the printing option classes: default values, round trips through a TProprietes tree,
 * conversion of margins and font sizes to device pixels, and copies between targets. A round trip
 * sets fields on one object, writes it with EcrireProps, reads the tree into a fresh object with
 * LireProps, then writes that one and compares the two trees, which catches a written value that
 * reading loses. The last two tests go through a file on disk, inside a temporary folder held by
 * their fixture, and follow how the PDF password is stored and read back.
 */
#include "printing/OptionsImpression.h"

#include "baseutilisateurs/import/ChiffreurOptionsFormat.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using O = TPrinterOrientation;
using P = TProprietes::TypeTypeProp;

// These values reach further than a new object: the tests below show that a missing or unusable
// entry leaves a field as it was, so a user with an empty options tree prints with them.
TEST(OptionsImpression, Defaults)
{
    const TOptionsRapport r;
    EXPECT_EQ(r.Orientation, O::poLandscape);
    // Positions run left, top, right, bottom from 0 to 3. The streamed index tells which of the
    // four margins failed.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(r.MargesPage.Valeur(i), 1.0) << i;
    EXPECT_EQ(r.MargesPage.Unite(), TypeUniteImp::impCentimetre);
    EXPECT_TRUE(r.AvecDate && r.AvecPage && r.AvecPied && r.AvecNomEtab && r.AvecCopyright);
    EXPECT_FALSE(r.AvecBase || r.AvecPhoto);
    EXPECT_EQ(r.GetZoomApercu(O::poPortrait), 100);
    EXPECT_EQ(r.GetZoomApercu(O::poLandscape), 100);
    EXPECT_EQ(r.TaillesEnteteEtPied.Haut(), 0.5);
    EXPECT_EQ(r.MargePiedPage.Vertical(), 0.3);
    EXPECT_EQ(r.NbRepetitionsPourMassicotage, 1);
    EXPECT_EQ(r.PolicePied.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(r.PolicePied.TailleSouhaitee, 8);
    EXPECT_EQ(r.PolicePied.TailleMin, 5);

    const TOptionsImprimable i;
    EXPECT_EQ(i.Titre, QStringLiteral("Titre non précisé"));
    EXPECT_EQ(i.RenduTitre.Alignement, taCenter);
    EXPECT_EQ(i.RenduTitre.StylePolice, TFontStyles{TFontStyle::fsBold});
    EXPECT_EQ(i.RenduTitre.Police.TailleSouhaitee, 12);
    EXPECT_EQ(i.RenduTitre.MargeTitre.Vertical(), 0.1);
    EXPECT_EQ(i.Police.TailleMin, 3);
    EXPECT_EQ(i.MargesTexte.Haut(), 0.05);
    EXPECT_EQ(i.MargesTexte.Gauche(), 0.04);
    EXPECT_EQ(i.GestionRenvois, TypeGestionRenvoisImp::impRenvoisAucun);

    EXPECT_EQ(TOptionsCibleImage().RenduImage().FormatDocument, TypeFormatDocument::impPersonnalise);
    EXPECT_EQ(TOptionsCiblePDF().RenduImage().FormatDocument, TypeFormatDocument::impA4);
    EXPECT_EQ(TOptionsCiblePDF().RenduImage().UniteDocumentPersonnalise, TypeUniteImageImp::imgMillimetre);
    EXPECT_EQ(TOptionsCibleMaileva().RenduImage().FormatDocument, TypeFormatDocument::impA4);
    EXPECT_TRUE(TOptionsCiblePDF().PDFImprimable);
}

TEST(OptionsImpression, AnEmptyTreeChangesNothingAndAWrittenOneGivesEverythingBack)
{
    TOptionsRapport r;
    // Reading an empty tree must leave the object at its defaults. The proof is indirect: its
    // written tree has to equal the one written by an untouched TOptionsRapport.
    r.LireProps(TProprietes());
    TProprietes vide;
    // Despite its name, this tree is filled with the written defaults. It is the reference for the
    // comparison, not an empty tree.
    TOptionsRapport().EcrireProps(vide);
    TProprietes relu;
    r.EcrireProps(relu);
    EXPECT_EQ(relu, vide);

    // Values are chosen away from the defaults, so that a field that is not written or not read
    // comes back different. Margins of 1.5, 2.25, 0.5 and 0.75 also differ from each other, which
    // exposes two swapped sides.
    r.Orientation = O::poPortrait;
    r.AvecDate = false;
    r.AvecPage = false;
    r.AvecBase = true;
    r.AvecPhoto = true;
    r.AvecNomEtab = false;
    r.AvecPied = false;
    r.Pied = QStringList{QStringLiteral("Lycée Molière"), QStringLiteral("Année 2026-2027")};
    r.MargesPage.SetHaut(1.5);
    r.MargesPage.SetBas(2.25);
    r.MargesPage.SetGauche(0.5);
    r.MargesPage.SetDroite(0.75);
    r.PolicePied = {11, 4, QStringLiteral("Courier New")};
    r.SetZoomApercu(O::poPortrait, 75);
    r.SetZoomApercu(O::poLandscape, 240);
    TProprietes p;
    r.EcrireProps(p);
    // The footer lines are stored as one string joined by CR LF, with no line end after the last
    // one. Another separator would break the reading of options already saved.
    EXPECT_EQ(p.GetAvecException(QStringLiteral("Page.Pied")).VersString(), QStringLiteral("Lycée Molière\r\nAnnée 2026-2027"));
    EXPECT_EQ(p.GetAvecException(QStringLiteral("Orientation")).TypeProp, P::tvInteger);
    TOptionsRapport lu;
    lu.LireProps(p);
    TProprietes p2;
    lu.EcrireProps(p2);
    // Equality of the two trees covers each stored entry at once. The field checks after it guard
    // the case where writing and reading go wrong in the same way and still agree.
    EXPECT_EQ(p2, p);
    EXPECT_EQ(lu.Pied, r.Pied);
    EXPECT_EQ(lu.MargesPage.Bas(), 2.25);
    EXPECT_EQ(lu.PolicePied.Nom, QStringLiteral("Courier New"));
    EXPECT_EQ(lu.GetZoomApercu(O::poPortrait), 75);

    TOptionsImprimable i;
    i.GestionRenvois = TypeGestionRenvoisImp::impRenvoisApresPage;
    i.EstRenvoisParBloc = true;
    i.Police = {9, 2, QStringLiteral("Times New Roman")};
    i.RenduTitre.Police = {14, 6, QStringLiteral("Arial")};
    i.PoliceCommentaire = {7, 3, QStringLiteral("Courier New")};
    i.IdentModelePied = 12;
    // This identifier is above 2147483647, the largest int32_t, so it survives the round trip if
    // it is kept unsigned all the way. A signed step would turn it negative.
    i.IdentModeleEnteteEtab = 4000000000u;
    TProprietes q;
    i.EcrireProps(q);
    TOptionsImprimable j;
    j.LireProps(q);
    TProprietes q2;
    j.EcrireProps(q2);
    EXPECT_EQ(q2, q);
    EXPECT_EQ(j.IdentModeleEnteteEtab, 4000000000u);
    EXPECT_EQ(j.RenduTitre.Police.TailleSouhaitee, 14);

    TOptionsCiblePDF pdf;
    pdf.UnDocumentParRessource = true;
    pdf.RenduImage().FormatDocument = TypeFormatDocument::impA3;
    pdf.RenduImage().SetTailleDocumentPersonnaliseX(800);
    pdf.RenduImage().SetTailleDocumentPersonnaliseY(600);
    pdf.PDFModifiable = true;
    pdf.PDFImprimable = false;
    pdf.PDFProtegeParMdp = true;
    pdf.InclurePolices = true;
    pdf.OuvertureDossier = true;
    TProprietes t;
    pdf.EcrireProps(t);
    TOptionsCiblePDF pdf2;
    pdf2.LireProps(t);
    TProprietes t2;
    pdf2.EcrireProps(t2);
    EXPECT_EQ(t2, t);
    // The size is set one axis at a time but compared as a pair: 800 has to come back as the width
    // and 600 as the height.
    EXPECT_EQ(pdf2.RenduImage().TailleDocumentPersonnalise(), (TSize{800, 600}));

    TOptionsCibleImprimante imp;
    imp.CopiesTriees = true;
    imp.FormatPapier = 9;
    imp.NoirEtBlanc = true;
    imp.LisibiliteNoirEtBlanc = true;
    imp.NbCopies = 3;
    TProprietes u;
    imp.EcrireProps(u);
    TOptionsCibleImprimante imp2;
    imp2.LireProps(u);
    EXPECT_TRUE(imp2.CopiesTriees && imp2.NoirEtBlanc && imp2.LisibiliteNoirEtBlanc);
    EXPECT_EQ(imp2.FormatPapier, 9);
    // Three copies were asked for, yet the object read back has 1: the count belongs to a single
    // print run and must not be repeated by a later one.
    EXPECT_EQ(imp2.NbCopies, 1) << "the number of copies is not kept";
}

TEST(OptionsImpression, ValuesOfAnotherTypeAreIgnored)
{
    // Each entry has either the wrong type for its key or a value outside its range. Reading must
    // neither convert nor throw: the field keeps its default and the other entries are still read.
    TProprietes p;
    p.Ajouter(QStringLiteral("Orientation"), QStringLiteral("paysage"));
    p.Ajouter(QStringLiteral("Page.Entete.Date"), int32_t(0));
    // The text "2" is not parsed into a number, so the top margin stays at 1.0 further down.
    p.Ajouter(QStringLiteral("Page.Marges.Haut"), QStringLiteral("2"));
    // Here the value itself is refused: 1000 leaves the zoom at 100, while the 240 of the round
    // trip above was kept.
    p.Ajouter(QStringLiteral("ZoomApercu.Portrait"), int32_t(1000));
    p.Ajouter(QStringLiteral("PolicePied"), int32_t(3));
    p.Ajouter(QStringLiteral("Pied.IdentModelePied"), int32_t(12));
    // No reference mode has the number 77. It must not be cast blindly into the enum, since code
    // that switches on the mode would then match no case.
    p.Ajouter(QStringLiteral("GestionRenvois"), int32_t(77));
    TOptionsRapport r;
    r.LireProps(p);
    EXPECT_EQ(r.Orientation, O::poLandscape);
    EXPECT_TRUE(r.AvecDate);
    EXPECT_EQ(r.MargesPage.Haut(), 1.0);
    EXPECT_EQ(r.GetZoomApercu(O::poPortrait), 100);
    TOptionsImprimable i;
    i.LireProps(p);
    EXPECT_EQ(i.IdentModelePied, 0u) << "stored as an integer, not a cardinal";
    EXPECT_EQ(i.GestionRenvois, TypeGestionRenvoisImp::impRenvoisAucun);
    TProprietes c;
    // The same key with the same number is accepted once its type is uint32_t, which shows that
    // the type alone caused the refusal above.
    c.Ajouter(QStringLiteral("Pied.IdentModelePied"), uint32_t(12));
    i.LireProps(c);
    EXPECT_EQ(i.IdentModelePied, 12u);
}

TEST(OptionsImpression, CustomDocumentSizeAndTheOlderImageLayout)
{
    TRenduImage r;
    EXPECT_EQ(r.TailleDocumentPersonnalise(), (TSize{1024, 768}));
    // The setters clamp instead of refusing. A width of 5000 becomes 3000 and a height of 50
    // becomes 100, but a width of 50 is kept: the two axes do not share a lower bound.
    r.SetTailleDocumentPersonnaliseX(5000);
    EXPECT_EQ(r.TailleDocumentPersonnalise().cx, 3000);
    r.SetTailleDocumentPersonnaliseY(50);
    EXPECT_EQ(r.TailleDocumentPersonnalise().cy, 100);
    r.SetTailleDocumentPersonnaliseX(50);
    EXPECT_EQ(r.TailleDocumentPersonnalise().cx, 50);
    r.FormatDocument = TypeFormatDocument::impA4;
    // Sizes come in tenths of a millimetre, so A4 is 2100 by 2970. In pixels, at 96 per inch, 210
    // / 25.4 * 96 = 793.7 gives 794 and 297 / 25.4 * 96 = 1122.5 gives 1123.
    EXPECT_EQ(r.TailleDocumentMM(), (TSize{2100, 2970}));
    EXPECT_EQ(r.TailleDocumentPixel(), (TSize{794, 1123}));
    r.FormatDocument = TypeFormatDocument::impPersonnalise;
    // The way back at 96 pixels per inch: 960 pixels are 10 inches, or 254.0 mm, hence 2540. 192
    // pixels are 2 inches, or 50.8 mm, hence 508.
    r.SetTailleDocumentPersonnaliseX(960);
    r.SetTailleDocumentPersonnaliseY(192);
    EXPECT_EQ(r.TailleDocumentMM(), (TSize{2540, 508}));

    // In the older layout the image settings sit in an "ImageHTML" group. They must still be read,
    // with the same clamping as the setters: 4000 becomes 3000 and 20 becomes 100.
    TProprietes ancien;
    ancien.Ajouter(QStringLiteral("UnDocumentParRessource"), true);
    ancien.Ajouter(QStringLiteral("ImageHTML.FormatDocument"), int32_t(TypeFormatDocument::impA5));
    ancien.Ajouter(QStringLiteral("ImageHTML.TailleDocumentPersonnaliseX"), int32_t(4000));
    ancien.Ajouter(QStringLiteral("ImageHTML.TailleDocumentPersonnaliseY"), int32_t(20));
    ancien.Ajouter(QStringLiteral("ImageHTML.UniteDocumentPersonnalise"), int32_t(TypeUniteImageImp::imgMillimetre));
    TOptionsCibleImage o;
    o.LireProps(ancien);
    EXPECT_TRUE(o.UnDocumentParRessource);
    EXPECT_EQ(o.RenduImage().FormatDocument, TypeFormatDocument::impA5);
    EXPECT_EQ(o.RenduImage().TailleDocumentPersonnalise(), (TSize{3000, 100}));
    EXPECT_EQ(o.RenduImage().UniteDocumentPersonnalise, TypeUniteImageImp::imgMillimetre);
    TProprietes nouveau;
    o.EcrireProps(nouveau);
    // Writing uses the flat layout, without the group. A tree read in the old form and written
    // into a new one is thereby converted, and holds the clamped width.
    EXPECT_FALSE(nouveau.ProprieteExiste(QStringLiteral("ImageHTML")));
    EXPECT_EQ(nouveau.GetAvecException(QStringLiteral("FormatDocument")).VersInteger(), int32_t(TypeFormatDocument::impA5));
    EXPECT_EQ(nouveau.GetAvecException(QStringLiteral("TailleDocumentPersonnaliseX")).VersInteger(), 3000);
}

TEST(OptionsImpression, LengthsInDevicePixels)
{
    TMarges m;
    TConvertisseurUnitesImp c(TypeGenreHandleConvertisseur::ghcManuel);
    // A different resolution on each axis makes a mix-up visible: 1 cm is 600 / 2.54 = 236 pixels
    // across and 300 / 2.54 = 118 down.
    c.SetPixelsPerInchPrinter({600, 300});
    m.SetGauche(1);
    m.SetHaut(1);
    EXPECT_EQ(m.GetPixels(0, c), 236);
    EXPECT_EQ(m.GetPixels(1, c), 118) << "odd positions are vertical";
    m.SetUnite(TypeUniteImp::impInch);
    EXPECT_EQ(m.GetPixels(0, c), 600);
    EXPECT_EQ(m.GetMillimetres(1, c), 25.4);
    // Setting one side in pixels switches the unit of the whole object while the other numbers
    // stay. The left margin of 1 inch thus becomes 1 pixel, so a caller has to set each side it
    // will read.
    m.SetPixels(2, 3);
    EXPECT_EQ(m.Unite(), TypeUniteImp::impPixel);
    EXPECT_EQ(m.Gauche(), 1) << "the other values are not converted";
    m.SetValeur(0, 2.5);
    EXPECT_EQ(m.GetPixels(0, c), 3) << "pixels are rounded half up";
    m.SetValeur(0, 600);
    EXPECT_NEAR(m.GetMillimetres(0, c), 25.4, 1e-9);
    TMarges copie;
    copie.Assign(m);
    EXPECT_EQ(copie.Unite(), TypeUniteImp::impPixel);
    EXPECT_EQ(copie.Droite(), 3);
    const TPoliceImpression police;
    // Font sizes are points, 72 to the inch, taken on the vertical axis: 8 * 300 / 72 = 33.3 gives
    // 33. The second argument adds points before converting, so 8 + 4 = 12 gives 50, and the
    // minimum of 5 gives 20.8, so 21.
    EXPECT_EQ(police.TailleSouhaiteeEnPixels(c), 33);
    EXPECT_EQ(police.TailleSouhaiteeEnPixels(c, 4), 50);
    EXPECT_EQ(police.TailleMinEnPixels(c), 21);
}

TEST(OptionsImpression, HeaderPresence)
{
    TOptionsRapport r;
    EXPECT_TRUE(r.EnTetePagePresente());
    // With each part switched off there is no header. The rest of the test turns on one reason at
    // a time, to show which ones suffice alone.
    r.AvecDate = r.AvecPage = r.AvecBase = r.AvecNomEtab = false;
    EXPECT_FALSE(r.EnTetePagePresente());
    r.VersionTemporaireOrigineClientServeur = true;
    EXPECT_TRUE(r.EnTetePagePresente());
    r.VersionTemporaireOrigineClientServeur = false;
    r.AvecBase = true;
    r.NomBase = QStringLiteral("  ");
    EXPECT_FALSE(r.EnTetePagePresente()) << "a blank base name";
    r.NomBase = QStringLiteral("Base 2026");
    EXPECT_TRUE(r.EnTetePagePresente());
    r.AvecBase = false;
    // Asking for the establishment name is not enough: a header appears once EnteteGauche has text
    // to show.
    r.AvecNomEtab = true;
    EXPECT_FALSE(r.EnTetePagePresente());
    r.EnteteGauche = QStringLiteral("Lycée Molière");
    EXPECT_TRUE(r.EnTetePagePresente());
}

TEST(OptionsImpression, NonPrintableMarginsOfAPrinter)
{
    QPageLayout l(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter,
                  QMarginsF(4.23, 4.23, 4.23, 4.23));
    TConvertisseurUnitesImp c(TypeGenreHandleConvertisseur::ghcManuel);
    TMarges m;
    TOptionsCibleImprimante::MargesNonImprimablesDepuis(m, l, c);
    // 4.23 mm is 0.423 cm and comes out as 0.43, rounded up to the next hundredth. Rounding down
    // to 0.42 would let text start inside the strip the printer cannot reach.
    for (int32_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(m.Valeur(i), 0.43) << i;
    EXPECT_EQ(m.Unite(), TypeUniteImp::impCentimetre);
}

TEST(OptionsImpression, CopiesOfTargetOptions)
{
    TOptionsCiblePDF a;
    a.Repertoire = QStringLiteral("/srv/pdf");
    a.OuvertureFichier = true;
    a.PDFMotDePasse = QStringLiteral("s3cret");
    a.RenduImage().FormatDocument = TypeFormatDocument::impA5;
    a.MargesNonImprimable().SetGauche(0.4);
    TOptionsCiblePDF b;
    b.Assign(a);
    EXPECT_EQ(b.Repertoire, a.Repertoire);
    EXPECT_FALSE(b.OuvertureFichier) << "not copied";
    EXPECT_EQ(b.PDFMotDePasse, a.PDFMotDePasse);
    EXPECT_EQ(b.RenduImage().FormatDocument, TypeFormatDocument::impA5);
    EXPECT_EQ(b.MargesNonImprimable().Gauche(), 0.4);
    TOptionsCibleImprimante imp;
    // A printer target cannot take its values from a PDF target, and the mismatch is reported by
    // an exception and not by a partial copy passed over in silence.
    EXPECT_THROW(imp.Assign(a), EInvalidCast);
    TOptionsCibleImprimante source;
    source.FormatPapierDisponible().push_back({QStringLiteral("A4"), 9});
    imp.FormatPapierDisponible().push_back({QStringLiteral("Lettre"), 1});
    imp.Assign(source);
    // One paper was there and one came from the source. Assigning twice from the same source
    // therefore lists its papers twice, unless the caller empties the list first.
    EXPECT_EQ(imp.FormatPapierDisponible().size(), 2u) << "added to the list, not replacing it";
}

class MotDePassePDF : public ::testing::Test
{
protected:
    // A fresh folder for each test, removed with its content when the fixture is destroyed, so no
    // options file carries over from one test to the next.
    QTemporaryDir FDossier;
};

TEST_F(MotDePassePDF, KeptEncipheredAndAnOlderClearOneIsReplaced)
{
    TOptionsCiblePDF o;
    o.PDFProtegeParMdp = true;
    o.PDFMotDePasse = QStringLiteral("Été 2024!");
    TProprietes p;
    o.EcrireProps(p);
    // The clear key must be absent from the tree, not just empty. The password is found under
    // "PDFMdPChiffre", as a blob.
    EXPECT_FALSE(p.ProprieteExiste(QStringLiteral("PDFMdP")));
    const QByteArray chiffre = p.GetBlob(QStringLiteral("PDFMdPChiffre"));
    EXPECT_FALSE(chiffre.isEmpty());
    EXPECT_FALSE(chiffre.contains("2024"));
    // the options file holds no clear trace of it, and only its owner reads it
    const QString fichier = FDossier.filePath(QStringLiteral("options/OptionsImpression.tlv"));
    // The test does not create the "options" folder, so the write has to make it before the file
    // can be opened below.
    EcrireFichierOptionsImpression(p, fichier);
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    EXPECT_FALSE(octets.contains(QStringLiteral("Été 2024!").toUtf8()));
    // Qt also reports the rights of the current user, which repeat those of the owner. They are
    // masked out so that the comparison is exact: read and write for the owner, nothing for group
    // or others.
    EXPECT_EQ(f.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TOptionsCiblePDF relu;
    relu.LireProps(LireFichierOptionsImpression(fichier));
    EXPECT_EQ(relu.PDFMotDePasse, QStringLiteral("Été 2024!"));
    EXPECT_TRUE(relu.PDFProtegeParMdp);

    // an older tree in clear: read, and gone at the next save
    TProprietes ancien;
    ancien.Ajouter(QStringLiteral("PDFMdP"), QStringLiteral("ancien"));
    TOptionsCiblePDF o2;
    o2.LireProps(ancien);
    EXPECT_EQ(o2.PDFMotDePasse, QStringLiteral("ancien"));
    // Writing into the same tree has to remove the old clear entry as well as add the enciphered
    // one. Adding alone would leave the password readable beside it.
    o2.EcrireProps(ancien);
    EXPECT_FALSE(ancien.ProprieteExiste(QStringLiteral("PDFMdP")));
    TOptionsCiblePDF o3;
    o3.LireProps(ancien);
    EXPECT_EQ(o3.PDFMotDePasse, QStringLiteral("ancien"));

    // a value that this user's key cannot read gives no password
    TProprietes etranger;
    etranger.AjouterBlob(QStringLiteral("PDFMdPChiffre"), "VWO1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 35);
    TOptionsCiblePDF o4;
    o4.PDFMotDePasse = QStringLiteral("avant");
    o4.LireProps(etranger);
    // The password set before the read is dropped too. Keeping "avant" would pass off a leftover
    // value as the stored one.
    EXPECT_TRUE(o4.PDFMotDePasse.isEmpty());
    // without a password nothing is written
    TProprietes sans;
    TOptionsCiblePDF().EcrireProps(sans);
    EXPECT_FALSE(sans.ProprieteExiste(QStringLiteral("PDFMdPChiffre")));
}

TEST_F(MotDePassePDF, AnUnreadableOptionsFileIsSetAside)
{
    const QString fichier = FDossier.filePath(QStringLiteral("OptionsImpression.tlv"));
    EXPECT_EQ(LireFichierOptionsImpression(fichier).NbProprietes(), 0) << "absent";
    {
        // The inner block closes the file before it is read. Otherwise the bytes could still sit
        // in the buffer of QFile.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("TLVtlv\xff\xff\xff\x7f garbage");
    }
    EXPECT_EQ(LireFichierOptionsImpression(fichier).NbProprietes(), 0);
    // Missing and damaged files both give an empty tree, but the damaged one is renamed with
    // ".illisible" added. Its content stays available, and the next save does not overwrite it.
    EXPECT_FALSE(QFile::exists(fichier));
    EXPECT_TRUE(QFile::exists(fichier + QStringLiteral(".illisible")));
}
