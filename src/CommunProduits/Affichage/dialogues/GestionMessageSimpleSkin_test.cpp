/*
 * Checks the message service through real boxes: button mapping, answers, delay, stacking,
 * automatic width, the loan of a control, keyboard use, small screens and copying. Most cases
 * register the service, arm a callback that acts on the box once it is visible, then make the
 * blocking call and compare its answer with what the callback noted. The callback has to be armed
 * before the call, since the call returns only when the box is closed. It also has to close the
 * box, or the case would hang, except where a delay does so.
 */
#include "CommunProduits/Affichage/dialogues/GestionMessageSimpleSkin.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/dialogues/DialoguesEssai_test.h"
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "core/execution/ServicesApplication.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The service registered as the program does, for the life of the case.
struct TServiceEnregistre
{
    // As a member, the environment is built before the constructor body registers the service and
    // destroyed after the destructor body has removed it, so it outlives the registration.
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
    // Cancel gives VWBCancel beside other buttons and "Fermer" alone, where it meets Close. The
    // last row holds only buttons without a counterpart and expects an empty set.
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
    // Yes and No are asked for in each round, yet kinds 3 and 4 answer mrOk: the default comes
    // from the kind, not from the buttons. Kind 5 has no case of its own and falls under the
    // general answer.
    for (const auto& [genre, reponse] : {std::pair{0, mrYes}, {1, mrYes}, {2, mrYes}, {3, mrOk}, {4, mrOk}, {5, mrYes}})
        EXPECT_EQ(s->AfficherMessage(false, QStringLiteral("m"), QStringLiteral("t"), uint8_t(genre), {B::mbYes, B::mbNo},
                                     nullptr, false, true, 0, 0),
                  reponse)
            << genre;
    // No window was left behind, not even a hidden one.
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

    // The answer is prepared before the question, because the question blocks until a button is
    // clicked.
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
            // The callback receives the base class, so the title is read through the interface
            // that the message boxes implement.
            titre = InterfaceDe<INCheckBoxable>(d)->GetTitreMessage();
            QTest::mouseClick(d->Bouton(D::VWBFermer), Qt::LeftButton);
        });
        EXPECT_EQ(MessageSimple(true, QStringLiteral("Fait."), QStringLiteral("Export"), 0, boutons, nullptr, false, true, 0, 0),
                  mrOk);
        // The second round asked for Yes and No and still gets the single button, whose click
        // answers mrOk as in the first.
        EXPECT_EQ(vus, TVWBDBoutons{D::VWBFermer});
        EXPECT_EQ(titre, QStringLiteral("Export"));
    }
    // The label has no parent, so after the box it goes back to having none, and the test deletes
    // it itself. That delete is valid only because the label left the box before the box was
    // freed.
    auto* label = new QLabel(QStringLiteral("Contenu"));
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        vus = d->Boutons();
        QTest::mouseClick(d->Bouton(D::VWBFermer), Qt::LeftButton);
    });
    EXPECT_EQ(MessageSimple(true, QString(), QString(), 0, {B::mbYes, B::mbNo}, label, false, true, 0, 0), mrOk);
    EXPECT_EQ(vus, TVWBDBoutons{D::VWBFermer});
    delete label;
}

// Nothing clicks in the first call, so the 300 ms delay closes the box and there is no button to
// answer for.
TEST(GestionMessageSimpleSkin, TimedQuestionUnansweredAnswersNone)
{
    TServiceEnregistre service;
    QElapsedTimer horloge;
    horloge.start();
    EXPECT_EQ(MessageSimpleAvecDelai(QStringLiteral("Mettre à jour ?"), QString(), 300, 1, {B::mbYes, B::mbNo}, true, 0, 0),
              mrNone);
    // The bound is 50 ms below the delay, to allow for a timer that fires a little early or is
    // counted from a slightly different moment.
    EXPECT_GE(horloge.elapsed(), 250);
    RepondreAvec(D::VWBYes);
    // The delay is long enough for the click to come well before it, so the answer is the button's
    // and not that of the expiry.
    EXPECT_EQ(MessageSimpleAvecDelai(QStringLiteral("Mettre à jour ?"), QString(), 5000, 1, {B::mbYes, B::mbNo}, true, 0, 0),
              mrYes);
}

TEST(GestionMessageSimpleSkin, StackableInformationWithoutWaitingAnswersAtOnceAndShowsLater)
{
    TServiceEnregistre service;
    // The wait flag is false and the stackable value is 2: the call returns at once, before a
    // button could be clicked, hence mrNone.
    EXPECT_EQ(MessageSimple(true, QStringLiteral("Sauvegarde terminée."), QString(), 0, {B::mbCancel}, nullptr, false, false, 2, 0),
              mrNone);
    TPileMessagesEnAttente* pile = GetPileMessagesEnAttente();
    // The rest of the case needs the waiting box, so it stops here if there is none.
    ASSERT_EQ(pile->NombreEnAttente(), 1);
    QPointer<TVWCustomBoiteDeDialogue> vue;
    // Armed only after the call, unlike in the other cases: the box is still waiting in the stack
    // and becomes visible later.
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
    // Closing a box with WA_DeleteOnClose only posts its deletion. The event is delivered by hand
    // above because no event loop runs at this point, and the guarded pointer then turns null.
    EXPECT_TRUE(vue.isNull());
}

TEST(GestionMessageSimpleSkin, AutomaticWidthFollowsTheWidestLineAndTheBoldTitle)
{
    TEnvironnementFichesEssai environnement;
    // The expected widths are measured with the font that the service uses, so the case does not
    // depend on the fonts installed on the machine.
    TFont police;
    InitPolice9(&police);
    EXPECT_EQ(TGestionMessageSimpleSkin::LargeurAutomatique(QStringLiteral("Court"), QStringLiteral("Titre")), 300);
    QString ligne;
    while (TVWRetaillageObjet::LargeurTexteSelonPolice(police, ligne) < 600) ligne += QStringLiteral("mot ");
    const int32_t largeur = TVWRetaillageObjet::LargeurTexteSelonPolice(police, ligne);
    // The long line stands between a CR LF and a lone CR. Had either not split the text, the
    // neighbouring letter would have been measured with it and the width would differ.
    EXPECT_EQ(TGestionMessageSimpleSkin::LargeurAutomatique(QStringLiteral("a\r\n") + ligne + QStringLiteral("\rb"), QString()),
              largeur + 30);
    TFont gras = police;
    gras.Style.Inclure(TFontStyle::fsBold);
    // Half the line in bold, beside a short message, so that the title decides the width. The max
    // covers a font in which that half would stay under the minimum.
    const QString titre = ligne.left(ligne.size() / 2);
    EXPECT_EQ(TGestionMessageSimpleSkin::LargeurAutomatique(QStringLiteral("court"), titre),
              std::max(300, TVWRetaillageObjet::LargeurTexteSelonPolice(gras, titre) + 30));

    // in the box: the content is that wide, and never below 450
    TServiceEnregistre service;
    // "Court" asks for 300 and the box raises it to 450. The long line measures at least 600, so
    // it asks for 630 or more and gets exactly what it asks for.
    for (const auto& [texte, attendu] : {std::pair{QStringLiteral("Court"), 450}, {ligne, largeur + 30}}) {
        int32_t vue = 0;
        QuandDialogueVisible([&vue](TVWCustomBoiteDeDialogue* d) {
            vue = d->TailleControle().width();
            // Closed without a button: only the width counts here and the answer is dropped.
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
    // The label belongs to the parent on the stack, which frees it at the end of the case,
    // provided it was given back.
    auto* label = new QLabel(QStringLiteral("Contenu"), &parent);
    label->setGeometry(5, 6, 70, 20);
    DefinirAlignement(label, TAlign::alTop);
    QWidget* pendant = nullptr;
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        // While the box is open the window of the label is the box. This is noted to prove that
        // the control really moved, since the checks after the call would also pass if it had
        // stayed in place.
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

namespace {

// The widgets the focus visits on a full round of Tab from the first one.
QList<QWidget*> TourDeTab(QWidget* ADepart)
{
    QList<QWidget*> vus;
    ADepart->setFocus(Qt::TabFocusReason);
    for (int32_t i = 0; i < 12 && QApplication::focusWidget(); ++i) {
        vus.append(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == vus.first()) break;
    }
    return vus;
}

} // namespace

TEST(GestionMessageSimpleSkin, EnterAnswersTheFocusedButtonElseTheDefaultOne)
{
    TServiceEnregistre service;
    // the focus on a button, or on the message (no button): Enter's answer
    struct Cas
    {
        uint8_t Genre;
        TMsgDlgButtons Demande;
        // Without a value, the focus goes to the message instead of a button.
        std::optional<D> Focus;
        int32_t Reponse;
    };
    // The rows with No and Cancel focused show that the focused button wins over the default one.
    // The rows without a button show the default: Yes, OK, or the "Fermer" of an information,
    // which answers mrOk.
    const Cas cas[] = {
        {1, {B::mbYes, B::mbNo}, D::VWBYes, mrYes},
        {1, {B::mbYes, B::mbNo}, D::VWBNo, mrNo},
        {1, {B::mbYes, B::mbNo}, std::nullopt, mrYes},
        {2, {B::mbOK, B::mbCancel}, D::VWBOK, mrOk},
        {2, {B::mbOK, B::mbCancel}, D::VWBCancel, mrCancel},
        {2, {B::mbOK, B::mbCancel}, std::nullopt, mrOk},
        {0, {B::mbOK}, std::nullopt, mrOk},
    };
    for (const Cas& c : cas) {
        // The class name of the widget that received Enter, printed only when the case fails.
        QString sur;
        QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
            // the box may show before the platform made it the active window
            d->activateWindow();
            (void)QTest::qWaitForWindowActive(d, 2000);
            if (c.Focus)
                d->Bouton(*c.Focus)->setFocus(Qt::TabFocusReason);
            else
                d->Controle()->setFocus(Qt::TabFocusReason);
            // Enter may close the box, and the box may be destroyed before the callback ends, so
            // it is looked at afterwards only through a guarded pointer.
            const QPointer<TVWCustomBoiteDeDialogue> boite(d);
            if (QWidget* focus = QApplication::focusWidget()) {
                sur = QString::fromLatin1(focus->metaObject()->className());
                QTest::keyClick(focus, Qt::Key_Return);
            }
            // a box that Enter left open fails the case instead of waiting for ever
            if (boite && boite->isVisible()) boite->close();
        });
        EXPECT_EQ(MessageSimple(true, QStringLiteral("Arrêter le planning ?"), QStringLiteral("Arrêt"), c.Genre, c.Demande,
                                nullptr, false, true, 0, 0),
                  c.Reponse)
            << int(c.Genre) << " " << (c.Focus ? int(*c.Focus) : -1) << " " << sur.toStdString();
    }
    // Escape stays the cancel, wherever the focus is
    QuandDialogueVisible([](TVWCustomBoiteDeDialogue* d) {
        d->activateWindow();
        (void)QTest::qWaitForWindowActive(d, 2000);
        // With the focus on OK, Enter would answer mrOk, so an mrCancel can only come from Escape.
        d->Bouton(D::VWBOK)->setFocus(Qt::TabFocusReason);
        const QPointer<TVWCustomBoiteDeDialogue> boite(d);
        QTest::keyClick(d->Bouton(D::VWBOK), Qt::Key_Escape);
        if (boite && boite->isVisible()) boite->close();
    });
    EXPECT_EQ(MessageSimple(true, QStringLiteral("Enregistrer ?"), QString(), 2, {B::mbOK, B::mbCancel}, nullptr, false, true, 0, 0),
              mrCancel);
}

TEST(GestionMessageSimpleSkin, TabStopsOnceOnTheMessageAndOnEachButton)
{
    TServiceEnregistre service;
    qsizetype arrets = 0;
    int32_t surLeCorps = 0;
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        d->activateWindow();
        (void)QTest::qWaitForWindowActive(d, 2000);
        const QList<QWidget*> tour = TourDeTab(d->Bouton(D::VWBYes));
        arrets = tour.size();
        // The focus may land on the content itself or on a widget inside it; both count as the
        // message. A count of 2 would mean that Tab stops on the frame and again on its text.
        for (QWidget* w : tour)
            if (w == d->Controle() || d->Controle()->isAncestorOf(w)) ++surLeCorps;
        d->close();
    });
    MessageSimple(true, QStringLiteral("3 utilisateurs sont connectés.\nConfirmez-vous l'arrêt ?"), QStringLiteral("Arrêt"), 1,
                  {B::mbYes, B::mbNo}, nullptr, false, true, 0, 0);
    // "&Oui", "&Non" and the message, each once
    EXPECT_EQ(arrets, 3);
    EXPECT_EQ(surLeCorps, 1);
}

TEST(GestionMessageSimpleSkin, LongLineWrapsInABoxThatStaysOnTheScreen)
{
    TServiceEnregistre service;
    // a 400 × 400 screen at a scale factor of 2: 200 × 200 logical pixels
    TEnvironnementFichesEssai::Ecrans() = {{QRect(0, 0, 200, 200), QRect(0, 0, 200, 200)}};
    QString ligne;
    while (ligne.size() < 3000) ligne += QStringLiteral("planning ");
    // The loop adds 9 characters at a time and ends at 3006, so the text is cut to exactly 3000.
    // It has no line break and can only fit by wrapping.
    ligne.truncate(3000);
    for (const uint8_t genre : {uint8_t(0), uint8_t(1)}) {
        QSize taille;
        // The flags start so that the checks mean something: the button flag is true and one
        // button outside the box turns it false, while the other two stay false unless the
        // callback sets them.
        bool boutonsVus = true, defile = false, dansLaBoite = false;
        QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
            taille = d->size();
            // The count starts at 1, leaving out the value 0, and buttons that this box does not
            // have are passed over.
            for (int32_t n = 1; n < TVWCustomBoiteDeDialogue::NombreBoutons; ++n)
                if (TVWButton* b = d->Bouton(TVWBDBouton(n)))
                    boutonsVus = boutonsVus && d->rect().contains(QRect(b->mapTo(d, QPoint(0, 0)), b->size()));
            // The cast holds because both kinds, asked without a control, open one of the
            // check-box message boxes, whose content is this frame.
            auto* cadre = static_cast<TFrameNCheckBox*>(d->Controle());
            TVWHTMLViewer* v = cadre->HTMLViewer;
            // The rectangle of the viewer is brought into the coordinates of the box before the
            // comparison, as for the buttons above.
            dansLaBoite = d->rect().contains(QRect(v->mapTo(d, QPoint(0, 0)), v->size()));
            // A visible bar with a range above 0 shows that the text is longer than its view and
            // can be reached by scrolling, not cut off.
            defile = v->verticalScrollBar()->isVisible() && v->verticalScrollBar()->maximum() > 0;
            d->close();
        });
        // The automatic width is on: measured on one line of 3000 characters it goes far beyond
        // the 200 pixels of the screen, so the box has to limit it.
        MessageSimple(true, ligne, QStringLiteral("Journal"), genre, {B::mbYes, B::mbNo}, nullptr, true, true, 0, 0);
        EXPECT_LE(taille.width(), 200) << int(genre);
        EXPECT_LE(taille.height(), 200) << int(genre);
        EXPECT_TRUE(boutonsVus) << int(genre);
        EXPECT_TRUE(dansLaBoite) << int(genre);
        EXPECT_TRUE(defile) << int(genre);
    }
}

// An information's text is copied as an administrator copies a report to paste it elsewhere: a
// click in the text, Ctrl+A, Ctrl+C; the title and each line come out, each line on its own.
TEST(GestionMessageSimpleSkin, TheTextOfAnInformationIsCopiedWithCtrlAThenCtrlC)
{
    TServiceEnregistre service;
    // A known text is put on the clipboard first, so that a copy that did nothing shows up as
    // "avant" instead of as the remains of an earlier case.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    QString copie;
    bool surLeTexte = false, fermeeParEntree = false;
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        d->activateWindow();
        (void)QTest::qWaitForWindowActive(d, 2000);
        TVWHTMLViewer* v = static_cast<TFrameNCheckBox*>(d->Controle())->HTMLViewer;
        // the button has the focus when the box opens: the click gives it to the text
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(20, v->viewport()->height() / 2));
        QWidget* focus = QApplication::focusWidget();
        // Checked apart from the copy: if the click did not give the focus to the viewer, the
        // failure points there and not at the clipboard.
        surLeTexte = focus == v;
        if (focus) {
            QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
        }
        copie = QGuiApplication::clipboard()->text();
        // Return still closes the box from the text
        const QPointer<TVWCustomBoiteDeDialogue> boite(d);
        if (focus) QTest::keyClick(focus, Qt::Key_Return);
        // Closed means either destroyed or merely hidden, so both are accepted.
        fermeeParEntree = !boite || !boite->isVisible();
        if (boite && boite->isVisible()) boite->close();
    });
    // The message begins with a line break, which would give an empty first line.
    MessageInformation(
        QStringLiteral("\r\n- 497 utilisateurs ont été ajoutés\r\n- 2 utilisateurs ont été modifiés"), QStringLiteral("Rapport d'import"));
    EXPECT_TRUE(surLeTexte);
    // Empty parts are dropped, so blank lines between the title and the text do not matter.
    // Splitting on CR LF still checks the separator: lines joined by something else would stay in
    // one part and fail the comparison.
    const QStringList lignes = copie.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lignes, (QStringList{QStringLiteral("Rapport d'import"), QStringLiteral("- 497 utilisateurs ont été ajoutés"),
                                   QStringLiteral("- 2 utilisateurs ont été modifiés")}))
        << copie.toStdString();
    EXPECT_TRUE(fermeeParEntree);
}
