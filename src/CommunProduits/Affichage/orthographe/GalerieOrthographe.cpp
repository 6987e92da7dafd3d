/*
 * Paints a gallery page of the spell-checking editor in several states, then of its menus and the
 * dictionary editor. A scoped object first sets up a temporary user dictionary folder and selects
 * fr-FR, so the page doesn't depend on the user's own words. Saisies and Menus then draw one below
 * the other, sharing y by reference. Their editors sit on panels shown far off screen, since they
 * need to be live widgets before they can be checked and drawn.
 */
#include "CommunProduits/Affichage/orthographe/GalerieOrthographe.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/dialogues/VWListBox.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/orthographe/FicheEditCustomDicts.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <memory>

namespace {

// The user dictionaries of the page: its own folder, with fr-FR first.
class TDossierPage
{
public:
    TDossierPage() : FAvant(qgetenv("XDG_DATA_HOME")), FLangue(GLangueCorrecteur)
    {
        // Comes before the paths below are requested, so that those built from this variable fall
        // inside the temporary folder.
        qputenv("XDG_DATA_HOME", FDossier.path().toUtf8());
        const QString fr = GetDossierDictionnairesUtilisateur() + QStringLiteral("fr-FR");
        QDir().mkpath(fr);
        // A second language folder, left without a word file.
        QDir().mkpath(GetDossierDictionnairesUtilisateur() + QStringLiteral("en-GB"));
        QFile f(fr + QStringLiteral("/default.dic"));
        // One header line, then four words, one per line. The file is closed when f goes out of
        // scope at the end of the constructor, so the words are on disk before an editor is
        // created. If opening fails, the page goes on without them.
        if (f.open(QIODevice::WriteOnly)) f.write("#LID 1036\nVelloria\nemploi-du-temps\nœuvre\nŁódź\n");
        GLangueCorrecteur = QStringLiteral("fr-FR");
    }
    ~TDossierPage()
    {
        GLangueCorrecteur = FLangue;
        // A null value means the variable was not set before, so it is removed rather than set to
        // an empty string.
        if (FAvant.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", FAvant);
    }

private:
    QTemporaryDir FDossier;
    QByteArray FAvant;
    QString FLangue;
};

void Positionner(TVWSpellRichEdit* AEdit, int32_t APosition)
{
    // textCursor returns a copy: moving it changes nothing on screen until setTextCursor puts it
    // back. setPosition also drops any selection.
    QTextCursor c = AEdit->textCursor();
    c.setPosition(APosition);
    AEdit->setTextCursor(c);
}

void Saisies(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Saisie avec correction : fautes, mot répété, bande de titre, compteurs, position, remplacement, rappel du saut de ligne"));
    y += 20;
    // The panel is the parent of every editor created below, so they are destroyed with it on
    // return.
    QWidget panneau;
    panneau.resize(1000, 250);
    auto* marques = new TVWSpellRichEdit(&panneau);
    marques->setGeometry(8, 8, 320, 110);
    marques->SetShowCaption(true);
    marques->SetCaption(QStringLiteral("Message au support"));
    auto* rouge = new TVWSpellRichEdit(&panneau);
    rouge->setGeometry(340, 8, 320, 110);
    rouge->SetMaxLength(100);
    auto* soft = new TVWSpellRichEdit(&panneau);
    soft->setGeometry(672, 8, 320, 110);
    soft->SetSoftMaxLength(60);
    auto* remplacement = new TVWSpellRichEdit(&panneau);
    remplacement->setGeometry(8, 130, 480, 110);
    remplacement->SetWantReturns(false);
    remplacement->SetMaxLength(200);
    auto* petit = new TVWSpellRichEdit(&panneau);
    petit->setGeometry(500, 130, 240, 30);
    auto* gris = new TVWSpellRichEdit(&panneau);
    gris->setGeometry(752, 130, 240, 110);
    gris->SetReadOnly(true);
    // Moved before it is shown, so the panel doesn't flash up on the desktop.
    panneau.move(-3000, -3000);
    panneau.show();
    // Lets the pending show and layout events run before the texts are set and checked.
    QCoreApplication::processEvents();

    marques->SetTexte(QStringLiteral("Bonjour,\nle serveur ne démmare plus depuis hier soir.\nPouvez-vous vous vous en occuper ?"));
    marques->VerifierOrthographe();
    // This text is 89 characters long, close under the limit of 100 set above.
    rouge->SetTexte(QStringLiteral("Réunion des professeurs principaux le jeudi 12 à 17 h en salle B204, ordre du jour joint."));
    rouge->VerifierOrthographe();
    Positionner(rouge, 40);
    soft->SetTexte(QStringLiteral("Texte corrigé plus long que la limite de la fenêtre qui l'a ouvert, à couper."));
    soft->VerifierOrthographe();
    // The text has 77 characters and the soft limit is 60, so position 70, just before "couper",
    // lies past the limit.
    Positionner(soft, 70);
    remplacement->SetTexte(QStringLiteral("Une seule ligne : Entrée valide la fiche."));
    QKeyEvent insertion(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    // sendEvent delivers the key at once and doesn't take ownership, so the event can live on the
    // stack.
    QCoreApplication::sendEvent(remplacement, &insertion);
    Positionner(remplacement, 12);
    petit->SetTexte(QStringLiteral("Deux lignes, sans bande"));
    gris->SetTexte(QStringLiteral("Lecture seule : pas de marques."));
    PoserFiche(C, panneau, 8, y);
    // With y at 8 on entry, the title takes 20, the panel 250 and the gap 16, so the next section
    // starts at 294.
    y += panneau.height() + 16;
}

void Menus(TCanvas& C, int32_t& y)
{
    TitreGalerie(C, 8, y, QStringLiteral("Menu contextuel sur une faute, menu des dictionnaires et son sous-menu, éditeur des dictionnaires"));
    y += 20;
    QWidget panneau;
    panneau.resize(400, 120);
    auto* e = new TVWSpellRichEdit(&panneau);
    e->setGeometry(0, 0, 400, 120);
    panneau.move(-3000, -3000);
    panneau.show();
    QCoreApplication::processEvents();
    const QString texte = QStringLiteral("Le chat mangee sa pâtée.");
    e->SetTexte(texte);
    e->VerifierOrthographe();
    QTextCursor c = e->textCursor();
    // Puts the cursor inside the misspelt word: "mangee" starts at 8, so position 10 falls after
    // "ma".
    c.setPosition(int(texte.indexOf(QStringLiteral("mangee"))) + 2);
    e->setTextCursor(c);
    // Replaces the step that runs the menu with one that does nothing, so the next call returns
    // with the menus built instead of waiting for a choice. It has to be set before that call.
    e->ExecuterMenu = [](TVWPopupMenu*, QPoint) {};
    e->MontrerMenuContextuel(QPoint(-1, -1));
    int32_t x = 8;
    for (QMenu* m : {static_cast<QMenu*>(e->MenuContextuel()), static_cast<QMenu*>(e->MenuDictionnaires())}) {
        // Sizes the menu to its entries before it is drawn and its width is used to place the next
        // one.
        m->adjustSize();
        PoserFiche(C, *m, x, y, true);
        x += m->width() + 16;
        m->hide();
    }
    // Submenus hang from individual actions, so those without one are skipped and each submenu
    // found is drawn further right.
    for (QAction* a : e->MenuDictionnaires()->actions())
        if (a->menu()) {
            a->menu()->adjustSize();
            PoserFiche(C, *a->menu(), x, y, true);
            x += a->menu()->width() + 16;
            a->menu()->hide();
        }
    std::unique_ptr<TFormEditCustomDicts> fiche(CreerFiche<TFormEditCustomDicts>(nullptr));
    fiche->LBWords()->setCurrentRow(1);
    fiche->move(-3000, -3000);
    PoserFiche(C, *fiche, x, y, true);
    fiche->hide();
    // Only the form's height is measured, so at least 300 is kept for the row: a form 250 high
    // still moves y by 316.
    y += std::max(300, fiche->height()) + 16;
}

} // namespace

void PageOrthographe(TCanvas& ACanvas)
{
    // Declared first so that it outlives both sections; the environment and language are restored
    // when the page returns.
    const TDossierPage dossier;
    int32_t y = 8;
    Saisies(ACanvas, y);
    Menus(ACanvas, y);
}
