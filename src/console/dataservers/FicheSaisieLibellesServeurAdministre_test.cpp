// The labels dialog: Valider only with a name, the texts handed back as typed, Annuler changing
// nothing; and the text window: its text on the clipboard as it opens, the identifier of a data
// server or of a secondary server, read from the user base when no text is given.
#include "console/dataservers/FicheSaisieLibellesServeurAdministre.h"
#include "console/dataservers/FicheTexteSansEdition.h"
#include "console/dataservers/FichesServeursEssai_test.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// Each handler is armed before SaisirLibelles, because that call blocks in the form's own loop
// until a button closes it. The first run validates, the second starts from its results and
// cancels.
TEST(FicheSaisieLibellesServeurAdministre, ValiderNeedsANameAndTheTextsComeBackAsTyped)
{
    const RefPtr<TDialogueLibellesServeur> dialogue(NewObject<TDialogueLibellesServeur>());
    QString nom, descriptif = QStringLiteral("Ancienne salle");
    QuandFicheModale<TFicheSaisieLibellesServeurAdministre>([](TFicheSaisieLibellesServeurAdministre* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Saisie des libellés du serveur"));
        EXPECT_EQ(f->LabelNom()->Caption(), QStringLiteral("Nom"));
        EXPECT_EQ(f->LabelDescription()->Caption(), QStringLiteral("Description"));
        EXPECT_EQ(f->BtnValider()->Caption(), QStringLiteral("&Valider"));
        EXPECT_EQ(f->BtnAnnuler()->Caption(), QStringLiteral("&Annuler"));
        EXPECT_EQ(f->EditDescription()->text(), QStringLiteral("Ancienne salle"));
        // nom was never assigned, so the form opens with an empty name and Valider disabled.
        EXPECT_FALSE(f->BtnValider()->isEnabled());
        QTest::keyClicks(f->EditNom(), QStringLiteral("L"));
        EXPECT_TRUE(f->BtnValider()->isEnabled());
        // Removing the only character empties the field again: the button must follow in both
        // directions.
        QTest::keyClick(f->EditNom(), Qt::Key_Backspace);
        EXPECT_FALSE(f->BtnValider()->isEnabled());
        // blanks are part of what was typed
        QTest::keyClicks(f->EditNom(), QStringLiteral("  Lycee Hugo "));
        f->EditDescription()->setText(QStringLiteral(" Bâtiment B "));
        QTest::mouseClick(f->BtnValider(), Qt::LeftButton);
    });
    EXPECT_TRUE(dialogue->SaisirLibelles(nom, descriptif));
    EXPECT_EQ(nom, QStringLiteral("  Lycee Hugo "));
    EXPECT_EQ(descriptif, QStringLiteral(" Bâtiment B "));

    // The second run is given the texts the first one returned, which shows that the outer blanks
    // survive on the way in as well.
    QuandFicheModale<TFicheSaisieLibellesServeurAdministre>([](TFicheSaisieLibellesServeurAdministre* f) {
        EXPECT_EQ(f->EditNom()->text(), QStringLiteral("  Lycee Hugo "));
        EXPECT_TRUE(f->BtnValider()->isEnabled());
        // The name is changed before Annuler, otherwise the unchanged variable checked below would
        // prove nothing.
        f->EditNom()->setText(QStringLiteral("Collège"));
        QTest::mouseClick(f->BtnAnnuler(), Qt::LeftButton);
    });
    EXPECT_FALSE(dialogue->SaisirLibelles(nom, descriptif));
    EXPECT_EQ(nom, QStringLiteral("  Lycee Hugo "));
}

namespace {

// The window's text and the clipboard once it opened, closed at once.
QString GUIDAffiche(TBaseXiUTI* ABase, uint32_t AServeur, uint32_t ASecondaire, const QString& AGUID, QString& ATitre)
{
    // A known text goes in first, so that an identifier left by an earlier case cannot pass for a
    // fresh copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    QString texte;
    // The captured references stay valid because the handler runs while AfficherGUIDServeur below
    // is still blocked in the window's loop.
    QuandFicheModale<TFicheTexteSansEdition>([&](TFicheTexteSansEdition* f) {
        texte = f->EditTexte()->text();
        ATitre = f->windowTitle();
        EXPECT_TRUE(f->EditTexte()->isReadOnly());
        EXPECT_EQ(f->BtnAnnuler()->Caption(), QStringLiteral("Fermer"));
        // Escape goes through reject, so this closes the window without the button.
        QTest::keyClick(f, Qt::Key_Escape);
    });
    AfficherGUIDServeur(ABase, AServeur, ASecondaire, AGUID);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), texte);
    return texte;
}

} // namespace

TEST(FicheTexteSansEdition, TheServersIdentifierOnTheClipboard)
{
    TBaseUTIEssai base;
    const uint32_t serveur = base.ServeurDonnees(QStringLiteral("Lycée"));
    const uint32_t secondaire = base.ServeurSecondaire(serveur, QStringLiteral("Web"));
    const QString guidServeur = base->XiServeurDonnees()->GetArticle(serveur).GUID;
    const QString guidSecondaire = base->XiServeurSecondaire()->GetArticle(secondaire).GUID;
    const QString donne = QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    // The option is global to the program: it is kept here and put back after the cases, so that
    // later tests see it unchanged.
    const bool debug = GOptionsCommunProduits.debug;
    // One row for each way of choosing the text; the data server's number is the same in all of
    // them, so only the secondary number, the given text and the debug option make the difference.
    struct Cas
    {
        uint32_t secondaire;
        QString guid;
        bool debug;
        QString attendu;
    };
    const Cas cas[] = {
        {0, {}, false, guidServeur},
        {secondaire, {}, false, guidSecondaire},
        {secondaire, donne, false, donne},   // a given text wins over the numbers
        {0, {}, true, QStringLiteral("-Serveur \"") + guidServeur + u'"'},
    };
    for (const Cas& c : cas) {
        GOptionsCommunProduits.debug = c.debug;
        QString titre;
        EXPECT_EQ(GUIDAffiche(base.Base.get(), serveur, c.secondaire, c.guid, titre), c.attendu) << c.attendu.toStdString();
        EXPECT_EQ(titre, QStringLiteral("GUID"));
    }
    GOptionsCommunProduits.debug = debug;

    // a number without a record: the table's error, and no window
    bool ouverte = false;
    // QuandFicheModale would not do here, as it reports a failure when no form appears, and here
    // none may appear. This timer notes and closes any modal window instead.
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (QWidget* f = QApplication::activeModalWidget()) {
            ouverte = true;
            f->close();
        }
    });
    guet.start(5);
    EXPECT_THROW(AfficherGUIDServeur(base.Base.get(), serveur + 100, 0, QString()), EExceptionArticleInexistant);
    // The data server exists here and the secondary one does not: the error shows that a non-zero
    // secondary number alone decides which record is read.
    EXPECT_THROW(AfficherGUIDServeur(base.Base.get(), serveur, secondaire + 100, QString()), EExceptionArticleInexistant);
    // Runs the event loop for 100 ms, enough for many ticks of the 5 ms timer, so that a window
    // still open would be noticed.
    QTest::qWait(100);
    EXPECT_FALSE(ouverte);
}
