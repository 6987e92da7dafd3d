#include "CommunProduits/Affichage/dialogues/GestionMessageSimpleSkin.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/dialogues/DialoguesEssai_test.h"
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"
#include "core/execution/ServicesApplication.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The service registered as the program does, for the life of the case.
struct TServiceEnregistre
{
    TEnvironnementFichesEssai Environnement;
    TServiceEnregistre() { EnregistrerGestionMessageSimpleSkin(); }
    ~TServiceEnregistre() { RetirerGestionMessageSimpleSkin(); }
};

using B = TMsgDlgBtn;
using D = TVWBDBouton;

} // namespace

TEST(GestionMessageSimpleSkin, ButtonsAreMappedByNameAndNothingShownAnswersTheDefault)
{
    struct Cas
    {
        TMsgDlgButtons Demande;
        TVWBDBoutons Montre;
    };
    const Cas cas[] = {
        {{B::mbOK}, {D::VWBOK}},
        {{B::mbRetry}, {D::VWBRetry}},
        {{B::mbYes, B::mbOK, B::mbCancel}, {D::VWBYes, D::VWBOK, D::VWBCancel}},
        {{B::mbYes, B::mbNo}, {D::VWBYes, D::VWBNo}},
        {{B::mbOK, B::mbCancel}, {D::VWBOK, D::VWBCancel}},
        {{B::mbCancel}, {D::VWBFermer}},
        {{B::mbClose}, {D::VWBFermer}},
        {{B::mbYesToAll, B::mbNoToAll, B::mbNo}, {D::VWBYesToAll, D::VWBNoToAll, D::VWBNo}},
        {{B::mbAbort, B::mbIgnore, B::mbAll, B::mbHelp}, {}},
    };
    for (const Cas& c : cas) EXPECT_EQ(TGestionMessageSimpleSkin::BoutonsDialogue(c.Demande), c.Montre);

    TEnvironnementFichesEssai environnement;
    const RefPtr<IGestionMessageSimple> s(NewObject<TGestionMessageSimpleSkin>(true));
    EXPECT_EQ(s->GetParametre(), 1);
    for (const auto& [genre, reponse] : {std::pair{0, mrYes}, {1, mrYes}, {2, mrYes}, {3, mrOk}, {4, mrOk}, {5, mrYes}})
        EXPECT_EQ(s->AfficherMessage(false, QStringLiteral("m"), QStringLiteral("t"), uint8_t(genre), {B::mbYes, B::mbNo},
                                     nullptr, false, true, 0, 0),
                  reponse)
            << genre;
    EXPECT_EQ(QApplication::topLevelWidgets().count(), 0);
}

TEST(GestionMessageSimpleSkin, TheButtonsAskedForAreShownAndAnswer)
{
    TServiceEnregistre service;
    // a question with Yes, OK and Cancel shows those three
    TVWBDBoutons vus;
    QuandDialogueVisible([&vus](TVWCustomBoiteDeDialogue* d) {
        vus = d->Boutons();
        QTest::mouseClick(d->Bouton(D::VWBOK), Qt::LeftButton);
    });
    EXPECT_EQ(MessageSimple(true, QStringLiteral("Enregistrer ?"), QStringLiteral("Question"), 1,
                            {B::mbYes, B::mbOK, B::mbCancel}, nullptr, false, true, 0, 0),
              mrOk);
    EXPECT_EQ(vus, (TVWBDBoutons{D::VWBYes, D::VWBOK, D::VWBCancel}));

    RepondreAvec(D::VWBNo);
    EXPECT_EQ(MessageConfirmation(QStringLiteral("Supprimer ?"), QStringLiteral("Suppression")), mrNo);
    RepondreAvec(D::VWBRetry);
    EXPECT_EQ(MessageSimple(true, QStringLiteral("Réessayer ?"), QString(), 2, {B::mbRetry}, nullptr, false, true, 0, 0),
              mrRetry);

    // an information always has the single "Fermer", whatever it was given
    for (const TMsgDlgButtons boutons : {TMsgDlgButtons{B::mbCancel}, TMsgDlgButtons{B::mbYes, B::mbNo}}) {
        QString titre;
        QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
            vus = d->Boutons();
            titre = InterfaceDe<INCheckBoxable>(d)->GetTitreMessage();
            QTest::mouseClick(d->Bouton(D::VWBFermer), Qt::LeftButton);
        });
        EXPECT_EQ(MessageSimple(true, QStringLiteral("Fait."), QStringLiteral("Export"), 0, boutons, nullptr, false, true, 0, 0),
                  mrOk);
        EXPECT_EQ(vus, TVWBDBoutons{D::VWBFermer});
        EXPECT_EQ(titre, QStringLiteral("Export"));
    }
    auto* label = new QLabel(QStringLiteral("Contenu"));
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        vus = d->Boutons();
        QTest::mouseClick(d->Bouton(D::VWBFermer), Qt::LeftButton);
    });
    EXPECT_EQ(MessageSimple(true, QString(), QString(), 0, {B::mbYes, B::mbNo}, label, false, true, 0, 0), mrOk);
    EXPECT_EQ(vus, TVWBDBoutons{D::VWBFermer});
    delete label;
}

TEST(GestionMessageSimpleSkin, TimedQuestionUnansweredAnswersNone)
{
    TServiceEnregistre service;
    QElapsedTimer horloge;
    horloge.start();
    EXPECT_EQ(MessageSimpleAvecDelai(QStringLiteral("Mettre à jour ?"), QString(), 300, 1, {B::mbYes, B::mbNo}, true, 0, 0),
              mrNone);
    EXPECT_GE(horloge.elapsed(), 250);
    RepondreAvec(D::VWBYes);
    EXPECT_EQ(MessageSimpleAvecDelai(QStringLiteral("Mettre à jour ?"), QString(), 5000, 1, {B::mbYes, B::mbNo}, true, 0, 0),
              mrYes);
}

TEST(GestionMessageSimpleSkin, StackableInformationWithoutWaitingAnswersAtOnceAndShowsLater)
{
    TServiceEnregistre service;
    EXPECT_EQ(MessageSimple(true, QStringLiteral("Sauvegarde terminée."), QString(), 0, {B::mbCancel}, nullptr, false, false, 2, 0),
              mrNone);
    TPileMessagesEnAttente* pile = GetPileMessagesEnAttente();
    ASSERT_EQ(pile->NombreEnAttente(), 1);
    QPointer<TVWCustomBoiteDeDialogue> vue;
    QuandDialogueVisible([&vue](TVWCustomBoiteDeDialogue* d) {
        vue = d;
        QTest::mouseClick(d->Bouton(D::VWBFermer), Qt::LeftButton);
    });
    // the next idle shows it
    EXPECT_TRUE(TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle));
    ASSERT_TRUE(vue);
    EXPECT_NE(dynamic_cast<TVWInformationNCheckBox*>(vue.data()), nullptr);
    // it frees itself once closed
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vue.isNull());
}

TEST(GestionMessageSimpleSkin, AutomaticWidthFollowsTheWidestLineAndTheBoldTitle)
{
    TEnvironnementFichesEssai environnement;
    TFont police;
    InitPolice9(&police);
    EXPECT_EQ(TGestionMessageSimpleSkin::LargeurAutomatique(QStringLiteral("Court"), QStringLiteral("Titre")), 300);
    QString ligne;
    while (TVWRetaillageObjet::LargeurTexteSelonPolice(police, ligne) < 600) ligne += QStringLiteral("mot ");
    const int32_t largeur = TVWRetaillageObjet::LargeurTexteSelonPolice(police, ligne);
    EXPECT_EQ(TGestionMessageSimpleSkin::LargeurAutomatique(QStringLiteral("a\r\n") + ligne + QStringLiteral("\rb"), QString()),
              largeur + 30);
    TFont gras = police;
    gras.Style.Inclure(TFontStyle::fsBold);
    const QString titre = ligne.left(ligne.size() / 2);
    EXPECT_EQ(TGestionMessageSimpleSkin::LargeurAutomatique(QStringLiteral("court"), titre),
              std::max(300, TVWRetaillageObjet::LargeurTexteSelonPolice(gras, titre) + 30));

    // in the box: the content is that wide, and never below 450
    TServiceEnregistre service;
    for (const auto& [texte, attendu] : {std::pair{QStringLiteral("Court"), 450}, {ligne, largeur + 30}}) {
        int32_t vue = 0;
        QuandDialogueVisible([&vue](TVWCustomBoiteDeDialogue* d) {
            vue = d->TailleControle().width();
            d->close();
        });
        MessageSimple(true, texte, QStringLiteral("Titre"), 1, {B::mbYes, B::mbNo}, nullptr, true, true, 0, 0);
        EXPECT_EQ(vue, attendu);
    }
}

TEST(GestionMessageSimpleSkin, ContentControlGoesBackToItsParentWithItsAlignment)
{
    TServiceEnregistre service;
    QWidget parent;
    auto* label = new QLabel(QStringLiteral("Contenu"), &parent);
    label->setGeometry(5, 6, 70, 20);
    DefinirAlignement(label, TAlign::alTop);
    QWidget* pendant = nullptr;
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        pendant = label->window();
        QTest::mouseClick(d->Bouton(D::VWBOK), Qt::LeftButton);
    });
    EXPECT_EQ(MessageSimple(true, QString(), QStringLiteral("Contrôle"), 2, {B::mbOK, B::mbCancel}, label, false, true, 0, 0),
              mrOk);
    EXPECT_NE(pendant, &parent);
    EXPECT_EQ(label->parentWidget(), &parent);
    EXPECT_EQ(AlignementDe(label).Align, TAlign::alTop);
    EXPECT_EQ(label->geometry(), QRect(5, 6, 70, 20));
}
