// The about box: its pictures by distribution and kind, its texts, the contact block's lines and
// widths, and what its links open.
#include "console/shell/FicheAProposDeMD.h"
#include "console/shell/ImageAS.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/dialogues/FicheChoixLangue.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "network/UrlDecomposee.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "servers/ServeursEssai_testsupport.h"
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using GenreApp = TypeGenreApplicationVelloria;
using PaysD = TypePaysDistribution;

// Builds a box without owner and prepares it for one distribution country and application kind, so
// a test names just what it varies. The box is not shown here, which is why the tests ask
// isVisibleTo the form rather than isVisible. The caller owns the box and frees it through the
// unique_ptr.
std::unique_ptr<TFicheAProposDeMD> Boite(PaysD APays = PaysD::FRANCE, GenreApp AGenre = GenreApp::GAV_AdminServeurDonnees)
{
    std::unique_ptr<TFicheAProposDeMD> f(CreerFiche<TFicheAProposDeMD>(nullptr));
    f->Preparer(InformationEssai({7, 1, 2, 5}, AGenre, TypeProduitVelloriaWorks::PVW_MD, APays).Get());
    return f;
}

// A box whose program picture is missing.
class TFicheSansImage : public TFicheAProposDeMD
{
    VW_CLASS(TFicheSansImage, TFicheAProposDeMD)
public:
    using inherited::inherited;
    // The virtual call brings the tested code to a picture name that loads nothing, while the rest
    // of the box stays the real one.
    QString GetNomImageProgramme() override { return QStringLiteral("ImageAbsente"); }
};

// The box's top in the form.
int Bas(const QWidget* AControle) { return AControle->geometry().bottom() + 1; }

} // namespace

TEST(FicheAProposDe, TheFlagShowsOutsideFranceOverThePicturesTopRightCorner)
{
    auto france = Boite(PaysD::FRANCE);
    // Tells whether the flag would show if the box itself were shown; isVisible would be false for
    // both countries, as neither box is on screen.
    EXPECT_FALSE(france->ImageFlagPays->isVisibleTo(france.get()));

    auto italie = Boite(PaysD::ITALIE);
    ASSERT_TRUE(italie->ImageFlagPays->isVisibleTo(italie.get()));
    ASSERT_NE(italie->ImageFlagPays->Graphic(), nullptr);
    // QImage equality compares the pixels, so a second copy loaded from the resource matches the
    // one held by the box.
    EXPECT_EQ(italie->ImageFlagPays->Graphic()->Image(), ChargerPngRessource(QStringLiteral("flagIT"))->Image());
    const TRect dessin = italie->Image1->RectDessine();
    // RectDessine is relative to Image1, hence the added y. The flag sits 2 pixels inside the
    // drawn picture, not inside the control's own edge.
    EXPECT_EQ(italie->ImageFlagPays->y(), italie->Image1->y() + dessin.Top + 2);
    // QRect::right is the last pixel inside, so 1 is added to reach the exclusive edge that TRect
    // uses: x 10 and width 20 give right 29 and an edge of 30.
    EXPECT_EQ(italie->ImageFlagPays->geometry().right() + 1, italie->Image1->x() + dessin.Right - 2);
    EXPECT_EQ(italie->ImageFlagPays->size(), QSize(italie->ImageFlagPays->Graphic()->Width(), italie->ImageFlagPays->Graphic()->Height()));
}

TEST(FicheAProposDe, TextsCaptionsAndLayoutFromTheTop)
{
    auto f = Boite();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("A propos"));
    EXPECT_EQ(f->BtnFermer->Caption(), QStringLiteral("Fermer"));
    EXPECT_EQ(f->Commentaires->Caption(), QStringLiteral("Pour toute information, veuillez contacter :"));
    EXPECT_EQ(f->LabelTelephone->Caption(), QStringLiteral("Tél :"));
    EXPECT_EQ(f->LabelMail->Caption(), QStringLiteral("E-mail :"));
    EXPECT_EQ(f->LabelSiteWeb->Caption(), QStringLiteral("Site web :"));
    EXPECT_EQ(f->LabelSiteWebML->Caption(), QString());
    EXPECT_EQ(f->LabelWebML->Caption(), QStringLiteral("Crédits aux composants Open Source"));
    // The expected name and mail come from the same function that supplies contact data, so these
    // checks cover which value lands in which label and not the wording of the data. The mail is
    // picked by product from the array.
    const TypeInfosVelloriaWorks contact = GetInfosVelloriaWorks(InformationEssai({7, 1, 2, 5}).Get());
    EXPECT_EQ(f->Societe->Caption(), contact.Nom);
    EXPECT_TRUE(f->Societe->Font().Style.Contient(TFontStyle::fsBold));
    EXPECT_TRUE(f->LabelNoTelephone->Font().Style.Contient(TFontStyle::fsBold));
    EXPECT_EQ(f->LabelEMail->Caption(), contact.AdresseMailVOR[size_t(TypeProduitVelloriaWorks::PVW_MD)]);
    EXPECT_EQ(f->LabelWeb->Caption(), QStringLiteral("www.velloriaworks.fr"));
    EXPECT_EQ(f->LabelWeb->LblStyle(), TypeLblStyle::lHyperText);

    // the program picture on top, then the copyright panel, the contact panel and the button
    ASSERT_TRUE(f->Image1->isVisibleTo(f.get()));
    EXPECT_EQ(f->Image1->height(), f->Image1->Graphic()->Height());
    EXPECT_EQ(f->PanelCopyRight->y(), Bas(f->Image1));
    EXPECT_EQ(f->PanelCopyRight->x(), ScaleSelonDPI(10) - 3);
    EXPECT_EQ(f->PanelPropos->y(), Bas(f->PanelCopyRight) + ScaleSelonDPI(5));
    EXPECT_EQ(f->PanelPropos->x(), ScaleSelonDPI(10));
    EXPECT_EQ(f->PanelPropos->width(), f->LargeurContenu());
    EXPECT_EQ(f->PanelFermer->y(), Bas(f->PanelPropos) + ScaleSelonDPI(5));
    // The form is as wide as its content plus one scaled margin on each side. Comparing with
    // LargeurContenu instead of a number keeps the check true when a long text widens the box.
    EXPECT_EQ(f->Contenu()->width(), f->LargeurContenu() + 2 * ScaleSelonDPI(10));
    EXPECT_EQ(f->Contenu()->height(), Bas(f->PanelFermer) + ScaleSelonDPI(5));
    EXPECT_EQ(f->BtnFermer->geometry().right() + 1, f->Contenu()->width() - ScaleSelonDPI(10));
    // the values right of the widest caption
    EXPECT_EQ(f->LabelEMail->x(), std::max({f->LabelTelephone->width(), f->LabelMail->width(), f->LabelSiteWeb->width()})
                                      + ScaleSelonDPI(5));
    EXPECT_EQ(f->LabelWeb->x(), f->LabelEMail->x());
    // the name centred, its identification picture at its left
    EXPECT_EQ(f->ImageIconeProduit->geometry().right() + 1 + ScaleSelonDPI(5), f->LabelNomApplication->x());
}

TEST(FicheAProposDe, AMissingProgramPictureHidesItAndMovesThePanelsUp)
{
    // Made directly because Boite builds the ordinary class; the default kind and country of
    // InformationEssai are enough here.
    std::unique_ptr<TFicheSansImage> f(CreerFiche<TFicheSansImage>(nullptr));
    f->Preparer(InformationEssai({7, 1, 2, 5}).Get());
    EXPECT_FALSE(f->Image1->isVisibleTo(f.get()));
    EXPECT_EQ(f->PanelCopyRight->y(), 0);
    auto avec = Boite();
    // The picture's height is the whole difference between the two boxes, which proves that the
    // panels moved up and that no gap was left for it.
    EXPECT_EQ(f->Contenu()->height(), avec->Contenu()->height() - avec->Image1->height());
}

TEST(FicheAProposDe, AnEmptyAddressLineIsHiddenAndALongAddressWidensTheBox)
{
    const RefPtr<IInformationApplication> info = InformationEssai({7, 1, 2, 5});
    TypeInfosVelloriaWorks contact = GetInfosVelloriaWorks(info.Get());
    std::unique_ptr<TFicheAProposDeMD> normale(CreerFiche<TFicheAProposDeMD>(nullptr));
    normale->PreparerAvecContact(info.Get(), contact);

    // Spaces alone must count as an empty line, so this also checks that the text is not judged by
    // its length.
    contact.Adresse2 = QStringLiteral("   ");
    std::unique_ptr<TFicheAProposDeMD> sansLigne(CreerFiche<TFicheAProposDeMD>(nullptr));
    sansLigne->PreparerAvecContact(info.Get(), contact);
    EXPECT_FALSE(sansLigne->LabelAdresse2->isVisibleTo(sansLigne.get()));
    const int ligne = normale->LabelAdresse2->height();
    // Pointers to members let the same labels be compared in both boxes. Each one lies below the
    // hidden line and must rise by exactly the height of that line.
    for (auto l : {&TFicheAProposDe::LabelTelephone, &TFicheAProposDe::LabelEMail, &TFicheAProposDe::LabelWeb,
                   &TFicheAProposDe::LabelWebML})
        EXPECT_EQ((sansLigne.get()->*l)->y(), (normale.get()->*l)->y() - ligne);
    EXPECT_EQ(sansLigne->PanelPropos->height(), normale->PanelPropos->height() - ligne);
    // The ordinary contact keeps the base width of 391 before scaling; the long address below is
    // measured against it.
    EXPECT_EQ(normale->LargeurContenu(), ScaleSelonDPI(391));

    // The contact is read again to undo the blanked address line, so the mail is the one
    // difference left from the ordinary box.
    contact = GetInfosVelloriaWorks(info.Get());
    contact.AdresseMailVOR[size_t(TypeProduitVelloriaWorks::PVW_MD)] =
        QStringLiteral("une.adresse.de.messagerie.vraiment.tres.longue.pour.l.assistance@distributeur-lointain.example.org");
    std::unique_ptr<TFicheAProposDeMD> large(CreerFiche<TFicheAProposDeMD>(nullptr));
    large->PreparerAvecContact(info.Get(), contact);
    EXPECT_GT(large->LargeurContenu(), ScaleSelonDPI(391));
    EXPECT_GE(large->PanelInfosVelloria->width(), large->LabelEMail->geometry().right() + 1);
    EXPECT_GT(large->width(), normale->width());
    EXPECT_EQ(large->PanelPropos->width(), large->LargeurContenu());
}

TEST(FicheAProposDe, TheIdentificationPictureFollowsTheApplicationsKind)
{
    // A server and its administration program share one picture. An empty name stands for a kind
    // without a picture, whose control must then be hidden.
    struct Cas { GenreApp genre; const char* image; };
    const Cas cas[] = {
        {GenreApp::GAV_Monoposte, "IdentificationApplicationMonoposteMD"},
        {GenreApp::GAV_Client, "IdentificationApplicationClientMD"},
        {GenreApp::GAV_ServeurDonnees, "IdentificationApplicationServeurMD"},
        {GenreApp::GAV_AdminServeurDonnees, "IdentificationApplicationServeurMD"},
        {GenreApp::GAV_ServeurHttp, "IdentificationApplicationServeurHttpMD"},
        {GenreApp::GAV_AdminServeurHttp, "IdentificationApplicationServeurHttpMD"},
        {GenreApp::GAV_Controleur, "IdentificationApplicationControleurMD"},
        {GenreApp::GAV_AdminControleur, "IdentificationApplicationControleurMD"},
        {GenreApp::GAV_ServiceWeb, "IdentificationApplicationServiceWebMD"},
        {GenreApp::GAV_AdminServiceWeb, "IdentificationApplicationServiceWebMD"},
        {GenreApp::GAV_AdminClientEchangeData, "IdentificationApplicationClientEchangeDataMD"},
        {GenreApp::GAV_ClientEchangeData, "IdentificationApplicationClientEchangeDataMD"},
        {GenreApp::GAV_Relais, ""},
        {GenreApp::GAV_Surveillant, ""},
    };
    for (const Cas& c : cas) {
        auto f = Boite(PaysD::FRANCE, c.genre);
        const QString attendu = QString::fromUtf8(c.image);
        EXPECT_EQ(f->GetNomImageIdentification(InformationEssai({7, 1, 2, 5}, c.genre).Get()), attendu) << c.image;
        EXPECT_EQ(f->ImageIconeProduit->isVisibleTo(f.get()), !attendu.isEmpty()) << c.image;
        if (!attendu.isEmpty()) {
            // Stops the test before the next line would read through a null picture.
            ASSERT_NE(f->ImageIconeProduit->Graphic(), nullptr);
            EXPECT_EQ(f->ImageIconeProduit->Graphic()->Image(), ChargerPngRessource(attendu)->Image()) << c.image;
        }
    }
}

TEST(FicheAProposDe, TheLinksOpenTheWebTheMailAndTheLegalNotice)
{
    QStringList ouvertes;
    // Replaces the opening of links by a recorder, so no browser or mail program starts; true
    // reports the opening as done. The lambda holds a reference to the local list and has to be
    // removed before the test returns.
    DefinirOuvreurUrl([&ouvertes](const QUrl& AUrl) {
        ouvertes << AUrl.toString();
        return true;
    });
    auto f = Boite();
    f->show();
    QTest::mouseClick(f->LabelWeb, Qt::LeftButton);
    QTest::mouseClick(f->LabelEMail, Qt::LeftButton);
    // The order follows the two clicks. The web label shows a bare host name, so the link must add
    // the scheme itself.
    EXPECT_EQ(ouvertes, (QStringList{QStringLiteral("https://www.velloriaworks.fr"),
                                    QStringLiteral("mailto:") + f->LabelEMail->Caption()}));
    DefinirOuvreurUrl({});

    // the legal notice opens modally over the box
    bool mentions = false;
    // Queued before the click because the click does not return while the modal notice runs its
    // own event loop. The timer fires inside that loop, notes the type of the active window and
    // closes it, which lets the click return.
    QTimer::singleShot(0, [&mentions] {
        QWidget* modale = QApplication::activeModalWidget();
        mentions = dynamic_cast<TFicheMentionsLegales*>(modale) != nullptr;
        if (modale) modale->close();
    });
    QTest::mouseClick(f->LabelWebML, Qt::LeftButton);
    EXPECT_TRUE(mentions);

    // Same order as above: exec blocks, so the click on the close button has to be waiting in the
    // queue beforehand.
    QTimer::singleShot(0, [&f] { QTest::mouseClick(f->BtnFermer, Qt::LeftButton); });
    EXPECT_EQ(f->exec(), int(QDialog::Accepted));
    EXPECT_FALSE(f->isVisible());
}
