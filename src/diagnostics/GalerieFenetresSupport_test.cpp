// The gallery pages of the support windows, light and dark, beside the test executable: the HTML
// debugger beside its viewer, the record-table overview, the typed value entry for a set and for
// names, the options editor grouped and flat, and the trace window offering its comparison.
#include "diagnostics/EcranTrace.h"
#include "diagnostics/FicheParametrageVelloria.h"
#include "diagnostics/FrameSaisieDiverse.h"
#include "diagnostics/VWHTMLTVDebugger.h"
#include "diagnostics/VWXiOverview.h"

#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"
#include "testing/PageGalerie.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <array>

namespace EssaiGalerieSupport {

// In a named namespace so that VW_RECORD, placed at global scope, can refer to it by a qualified
// name.
struct TypeCours
{
    uint32_t FValeurTri = 0;
    QString Matiere;
    int32_t Heures = 0;
    QString Salle;
};

} // namespace EssaiGalerieSupport

// Lists the fields in their order of declaration; a field added to the structure has to be
// considered here as well.
VW_RECORD(EssaiGalerieSupport::TypeCours, FValeurTri, Matiere, Heures, Salle)

namespace {

using EssaiGalerieSupport::TypeCours;

class TTableCours : public TTableAff<TypeCours>
{
    VW_CLASS(TTableCours, TTableAff_)
public:
    // Fields are designated by their names as text, which the compiler does not check: renaming
    // FValeurTri or Heures in TypeCours must be repeated here.
    TTableCours() : TTableAff<TypeCours>("FValeurTri", {}, {}, {}, {}, {"Heures"}) {}
};

class TJeuGalerie : public TOptionsWrapper
{
    VW_CLASS(TJeuGalerie, TOptionsWrapper)
public:
    // The name tells apart the two sets that PageEditeurEtTrace puts in one editor.
    explicit TJeuGalerie(const QString& ANom) { FNomOptions = ANom; }
    void BindOptions(TypeModeLiaison AMode) override
    {
        const bool f = false;
        const int32_t quatre = 4;
        const QString vide;
        // The part of the key before the dot differs between the options, "Journal" twice and
        // "Serveur" once. Actif and Jours start at true and 30, unlike the false and 4 passed
        // here.
        Bind(QStringLiteral("Journal.actif"), Actif, f, QStringLiteral("Écrire le journal des connexions"), AMode);
        Bind(QStringLiteral("Journal.jours"), Jours, quatre, QStringLiteral("Jours de journal gardés"), AMode);
        Bind(QStringLiteral("Serveur.adresse"), Adresse, vide, QStringLiteral("Adresse du serveur de test"), AMode);
    }
    bool Actif = true;
    int32_t Jours = 30;
    QString Adresse = QStringLiteral("https://essai.exemple.fr");
};

void PageDebuggerEtOverview(TCanvas& C)
{
    // Declared before the debugger, which keeps a pointer to it, so it is destroyed after it.
    TVWHTMLViewer viewer;
    viewer.resize(300, 220);
    viewer.SetHTML(QStringLiteral("<p>Emploi du temps <b>3e A</b></p><table><tr><td>Lundi</td><td>Français</td></tr>"
                                  "<tr><td>Mardi</td><td>Mathématiques</td></tr></table><p>Salle 12</p>"));
    viewer.show();
    // The viewer is shown and its events handled before the debugger reads the document, whose
    // node rectangles come from layout and drawing.
    QApplication::processEvents();
    std::unique_ptr<TVWHtmlDebugger> debugger(CreerFiche<TVWHtmlDebugger>(nullptr, &viewer));
    // The constructor only builds an empty tree; the nodes come from this call, so it has to
    // precede the unfolding below.
    debugger->Charger();
    debugger->TVDebug()->DeployerNoeud(debugger->TVDebug()->GetPremierNoeud(), true);
    TitreGalerie(C, 8, 8, QStringLiteral("Le débogueur HTML à côté de sa visionneuse"));
    PoserFiche(C, viewer, 8, 30);
    debugger->resize(560, 420);
    PoserFiche(C, *debugger, 330, 30, true);

    // Outlives the overview created further down, which receives its Xi and its interface as plain
    // pointers.
    std::unique_ptr<TTableCours, FreeObjectDeleter> table(NewObject<TTableCours>());
    const std::array<std::tuple<const char*, int32_t, const char*>, 4> cours{
        {{"Français", 4, "B12"}, {"Mathématiques", 5, "A03"}, {"Histoire", 3, "B12"}, {"Anglais", 3, "C01"}}};
    for (const auto& [m, h, s] : cours) {
        // A fresh record in each round, so no field carries over from the previous course;
        // FValeurTri stays at 0.
        TypeCours c;
        c.Matiere = QString::fromUtf8(m);
        c.Heures = h;
        c.Salle = QString::fromUtf8(s);
        table->Xi()->CreerArticle(c);
    }
    // Comes after the four rows are created and before the overview is opened on them.
    table->MajVisibilitesEtTri();
    std::unique_ptr<TXiOverview> overview(
        CreerFiche<TXiOverview>(nullptr, QPoint(0, 0), table->Xi(), table->GetInterfaceurListe(), nullptr, nullptr, true));
    TitreGalerie(C, 8, 470, QStringLiteral("Le contenu de la table d'une liste"));
    overview->resize(560, 200);
    PoserFiche(C, *overview, 8, 492, true);
}

void PageSaisies(TCanvas& C)
{
    TitreGalerie(C, 8, 8, QStringLiteral("Saisie d'un ensemble par son texte, et d'un ensemble par ses noms"));
    auto* texte = new TFrameDeSaisieDiverse;   // the dialog owns it
    std::array<uint8_t, 32> s{};
    // Bits 1, 2, 3 and 7, which the entry without names shows as the text [1..3,7].
    s[0] = 0b10001110;
    // The frame is filled before the dialog is built around it, so that the dialog is sized from
    // the editor actually displayed.
    texte->Initialiser(GenreSaisie::Set, s.data(), {}, 0, 32);
    std::unique_ptr<TVWBoiteDeDialogueGenerale> d1(CreerFiche<TVWBoiteDeDialogueGenerale>(
        nullptr, TVWBDBoutons{TVWBDBouton::VWBCancel, TVWBDBouton::VWBOK}, QStringLiteral("Modification de Jours (set)"), texte));
    // The page draws the dialog without running it modally, so its size is computed by an explicit
    // call.
    d1->CalculerTaille(false);
    PoserFiche(C, *d1, 8, 30, true);
    auto* noms = new TFrameDeSaisieDiverse;   // the dialog owns it
    const TypeListe<QString> jours{QStringLiteral("lundi"), QStringLiteral("mardi"), QStringLiteral("mercredi"),
                                   QStringLiteral("jeudi"), QStringLiteral("vendredi")};
    // Bits 0 and 2: "lundi" and "mercredi" are ticked. One byte holds eight members, enough for
    // the five names.
    std::array<uint8_t, 1> j{0b00000101};
    noms->Initialiser(GenreSaisie::Set, j.data(), jours, 0, 1);
    std::unique_ptr<TVWBoiteDeDialogueGenerale> d2(CreerFiche<TVWBoiteDeDialogueGenerale>(
        nullptr, TVWBDBoutons{TVWBDBouton::VWBCancel, TVWBDBouton::VWBOK}, QStringLiteral("Modification de Jours ouvrés (set)"),
        noms));
    d2->CalculerTaille(false);
    PoserFiche(C, *d2, 460, 30, true);
    auto* liste = new TFrameDeSaisieDiverse;   // the dialog owns it
    // With an offset of 0 the value is the index itself, so the list shows "mardi".
    int32_t v = 1;
    liste->Initialiser(GenreSaisie::Entier, &v, jours, 0, 0);
    std::unique_ptr<TVWBoiteDeDialogueGenerale> d3(CreerFiche<TVWBoiteDeDialogueGenerale>(
        nullptr, TVWBDBoutons{TVWBDBouton::VWBCancel, TVWBDBouton::VWBOK}, QStringLiteral("Modification de Jour (enum)"), liste));
    d3->CalculerTaille(false);
    PoserFiche(C, *d3, 8, 300, true);
}

void PageEditeurEtTrace(TCanvas& C)
{
    QTemporaryDir dossier;
    // Points the options at a temporary folder, so that the page works apart from the user's own
    // options. The folder is removed at the end of the function, hence the reset to an empty path
    // further down.
    TOptionsWrapper::DefinirRepertoireOptions(dossier.path());
    // Created once the folder is set. Both editors are given plain pointers to these two sets,
    // which outlive them as each editor ends with its round of the loop.
    TJeuGalerie a(QStringLiteral("Options Exemple")), b(QStringLiteral("Options Journal"));
    for (int32_t mode = 0; mode < 2; ++mode) {
        std::unique_ptr<TVWFicheParametrageVelloria> f(CreerFiche<TVWFicheParametrageVelloria>(nullptr));
        f->setWindowTitle(QStringLiteral("Options dynamiques"));
        f->AjouterOptions(&a);
        f->AjouterOptions(&b);
        f->resize(700, 260);
        f->show();
        QApplication::processEvents();
        // Each round opens a new editor, which starts grouped; a single toggle therefore gives the
        // flat one.
        if (mode == 1) f->BasculerMode();
        TitreGalerie(C, 8, 8 + mode * 300, mode == 0 ? QStringLiteral("L'éditeur des options groupé par jeu")
                                                     : QStringLiteral("L'éditeur des options à plat"));
        // The rounds are 300 apart: the first editor covers 30 to 290 and the second title starts
        // at 308.
        PoserFiche(C, *f, 8, 30 + mode * 300, true);
    }
    TOptionsWrapper::DefinirRepertoireOptions({});
    std::unique_ptr<TFicheTrace> trace(CreerFiche<TFicheTrace>(nullptr, QStringLiteral("Serveur MERIDAL"),
                                                                QStringLiteral("ERREURS LECTURE BASE")));
    trace->AjouterTrace(QStringLiteral("Table Cours : 2 articles sans salle\nTable Salles : index reconstruit"));
    // This text differs from the trace just added, one course without a room against two, so the
    // window has something to compare.
    trace->PreparerComparaison(QStringLiteral("Table Cours : 1 article sans salle"), {QStringLiteral("meld"), {"%1", "%2"}});
    trace->resize(560, 260);
    TitreGalerie(C, 740, 8, QStringLiteral("La fenêtre de trace d'une trace changée"));
    PoserFiche(C, *trace, 740, 30, true);
}

} // namespace

TEST(GalerieFenetresSupport, DebuggerOverviewSaisiesEditeurEtTrace)
{
    // Wide enough for the debugger, which ends at 330 + 560 = 890, and high enough for the
    // overview, which ends at 492 + 200 = 692.
    EcrirePageGalerie(QStringLiteral("galerie_debugger_overview"), {900, 720}, PageDebuggerEtOverview, 20);
    EcrirePageGalerie(QStringLiteral("galerie_saisie_diverse"), {900, 560}, PageSaisies, 20);
    EcrirePageGalerie(QStringLiteral("galerie_editeur_options_trace"), {1320, 620}, PageEditeurEtTrace, 20);
}
