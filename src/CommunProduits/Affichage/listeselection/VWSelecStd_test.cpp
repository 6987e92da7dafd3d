// The ready-made contents and choice dialog offscreen, on the real selection dialog: the answers
// of a choice, the measure of a value's text, the one alignment of pictures and glyphs, the
// general check box of a string list, the position handed from one dialog to the next, and an
// exception leaving the dialog.
#include "CommunProduits/Affichage/listeselection/VWSelecStd.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Exception.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

using namespace EssaiListeSelec;
using OS = TypeOptionSelec;
using OL = TypeOptionListeSelec;
using E = TypeEtatCoche;

namespace {

// One monitor whose work area is the whole 1920 × 1080 screen.
struct TEcranSaisieStd
{
    TEnvironnementFichesEssai Env;
    TEcranSaisieStd() { TEnvironnementFichesEssai::Ecrans() = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}}; }
};

// The selection dialog on the screen now.
TVWSelec* DialogueSelecAffiche()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<TVWSelec*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Runs AAction on the dialog once it shows; a dialog still open 5 s later is cancelled so that a
// failing case does not hang.
void PendantSaisie(std::function<void(TVWSelec*)> AAction)
{
    QTimer::singleShot(0, qApp, [AAction = std::move(AAction)] {
        TVWSelec* d = DialogueSelecAffiche();
        if (!d) {
            ADD_FAILURE() << "no dialog shown";
            return;
        }
        QTimer::singleShot(5000, d, [d] {
            if (d->isVisible()) d->Fermer(TVWSelec::cResultatAnnule);
        });
        AAction(d);
    });
}

// The centre of a content cell in the dialog's grid (line -1: the title row).
QPoint CentreCellule(TListeSelec* AListe, int32_t AColonneGrille, int32_t ALigne)
{
    const TRect r = AListe->ListeChoix->CellRect(AColonneGrille, AListe->LigneContenuEnLigneListe(ALigne));
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

void Cliquer(TListeSelec* AListe, int32_t AColonneGrille, int32_t ALigne)
{
    QTest::mouseClick(AListe->ListeChoix->Liste(), Qt::LeftButton, {}, CentreCellule(AListe, AColonneGrille, ALigne));
}

TGraphic ImageCarree(int32_t ACote)
{
    QImage image(ACote, ACote, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    return TGraphic(image);
}

// Lines as a vector: Qt compares two empty lists through a null pointer, which UBSan reports.
std::vector<int32_t> Vecteur(const TypeLignesSelec& ALignes) { return {ALignes.begin(), ALignes.end()}; }

const QStringList TroisValeurs{QStringLiteral("Trimestre"), QStringLiteral("Semestre"), QStringLiteral("Année")};

}   // namespace

// Three plain values: the dialog opens with nothing chosen unless a default among the values is
// given, Escape answers the cancellation value, a validated value answers its index. With one
// column, the dialog is as wide as its caption in bold, the icon and two borders.
TEST(VWSelecStd, ChoosingAValueAnswersItsIndexOrTheCancellation)
{
    TEcranSaisieStd ecran;
    const QString titre = QStringLiteral("Choisissez la période de l'année scolaire à imprimer");
    struct Cas
    {
        const char* Nom;
        int32_t Defaut;
        std::function<void(TVWSelec*)> Action;
        int32_t Attendu;
    };
    const Cas cas[] = {
        {"cancelled", -1, [](TVWSelec* d) { QTest::keyClick(d, Qt::Key_Escape); }, -5},
        {"second value clicked and validated", -1,
         [](TVWSelec* d) {
             Cliquer(d->Liste(), 0, 1);
             ASSERT_TRUE(d->BoutonValider->isEnabled());
             d->BoutonValider->Click();
         },
         1},
        {"the default validated as it stands", 2, [](TVWSelec* d) { d->BoutonValider->Click(); }, 2},
        {"a default beyond the values chooses none", 7, [](TVWSelec* d) { QTest::keyClick(d, Qt::Key_Escape); }, -5},
        {"the next value chosen with the keyboard", 0,
         [](TVWSelec* d) {
             ASSERT_EQ(d->focusWidget(), d->Liste()->ListeChoix->Liste()) << "the grid has the focus";
             QTest::keyClick(d->focusWidget(), Qt::Key_Down);
             d->BoutonValider->Click();
         },
         1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        bool vu = false;
        PendantSaisie([&](TVWSelec* d) {
            vu = true;
            EXPECT_EQ(d->windowTitle(), titre);
            EXPECT_EQ(d->Liste()->NbLignes(), 3);
            EXPECT_EQ(d->Liste()->GetNbColonnesVisibles(), 1);
            const bool avecDefaut = c.Defaut >= 0 && c.Defaut < 3;
            EXPECT_EQ(Vecteur(d->Liste()->GetLignesAjoutees()), avecDefaut ? std::vector<int32_t>{c.Defaut} : std::vector<int32_t>{});
            EXPECT_EQ(d->BoutonValider->isEnabled(), avecDefaut);
            QFont gras = d->font();
            gras.setBold(true);
            const int32_t legende = QFontMetrics(gras).horizontalAdvance(titre)
                                    + 2 * d->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, d)
                                    + d->style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, d);
            EXPECT_GE(d->Liste()->GetLargeurCourante(d->Liste()->GetColonnesVisibles().value(0)), legende);
            EXPECT_GE(d->width(), legende);
            c.Action(d);
        });
        TRect position;
        EXPECT_EQ(TSaisieStd::SaisirEnumerationAvecRetourPosition(titre, TroisValeurs, {}, {}, {}, c.Defaut, -5,
                                                                  {OS::cSelecModale}, {}, position, nullptr),
                  c.Attendu);
        EXPECT_TRUE(vu);
        EXPECT_EQ(DialogueSelecAffiche(), nullptr);
    }
}

// A value's text is measured line by line (CR LF), the picture of its value beside each line;
// glyphs take no room.
TEST(VWSelecStd, TheIdealWidthIsTheWidestLineOfAValue)
{
    auto liste = NouvelleListe();
    TGraphic image = ImageCarree(24);
    TypeInfoChar glyphe = TypeInfoChar::Empty();
    glyphe.FCodeChar = C_icon_bulletin;
    const QString longue = QStringLiteral("une seconde ligne nettement plus longue");
    const QString deuxLignes = QStringLiteral("court\r\n") + longue;
    const int32_t marge = ScaleSelonDPI(10) + liste->GetLargeurHorsColonnes();
    struct Cas
    {
        const char* Nom;
        QStringList Libelles;
        QList<TGraphic*> Images;
        QList<TypeInfoChar> Glyphes;
        int32_t Attendu;
    };
    const Cas cas[] = {
        {"two lines", {QStringLiteral("Lundi"), deuxLignes}, {}, {}, liste->LargeurTexte(longue) + marge},
        {"with its picture", {deuxLignes, QStringLiteral("Mardi")}, {&image}, {},
         liste->LargeurTexte(longue) + 24 + ScaleSelonDPI(10) + marge},
        {"a glyph takes no room", {deuxLignes}, {}, {glyphe}, liste->LargeurTexte(longue) + marge},
        {"no value", {}, {}, {}, marge},
    };
    for (const Cas& c : cas) {
        TPropre<TContenuSelecEnum> contenu(NewObject<TContenuSelecEnum>(c.Libelles, QStringList(), c.Images, c.Glyphes,
                                                                        QString()));
        EXPECT_EQ(contenu->GetLargeurIdeale(liste.get()), c.Attendu) << c.Nom;
    }
    EXPECT_LT(liste->LargeurTexte(longue), liste->LargeurTexte(deuxLignes)) << "the whole text would be wider";
}

// Every picture and glyph comes left-justified while each value has one, right-justified as soon
// as one value has neither; a value beyond an array has no hint, picture or glyph.
TEST(VWSelecStd, PicturesAndGlyphsShareOneAlignment)
{
    auto liste = NouvelleListe();
    TGraphic image = ImageCarree(16);
    TypeInfoChar glyphe = TypeInfoChar::Empty();
    glyphe.FCodeChar = C_icon_bulletin;
    TypeInfoChar vide = TypeInfoChar::Empty();
    const auto G = TAlignment::taLeftJustify, D = TAlignment::taRightJustify, C = TAlignment::taCenter;
    struct Cas
    {
        const char* Nom;
        QList<TGraphic*> Images;
        QList<TypeInfoChar> Glyphes;
        bool ADroite;
        QList<TAlignment> AlignImages;    // per line; centred: left untouched (no picture)
        QList<TAlignment> AlignGlyphes;   // per line; centred: left untouched (beyond the glyphs)
    };
    const Cas cas[] = {
        {"a picture on every value", {&image, &image, &image}, {}, false, {G, G, G}, {C, C, C}},
        {"one value without picture or glyph", {&image, &image}, {}, true, {D, D, C}, {C, C, C}},
        {"a glyph where the picture is missing", {&image, nullptr, &image}, {vide, glyphe}, false, {G, C, G},
         {G, G, C}},
        {"a glyph of code 0 is none", {&image, nullptr, &image}, {vide, vide}, true, {D, C, D}, {D, D, C}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TPropre<TContenuSelecEnum> contenu(NewObject<TContenuSelecEnum>(TroisValeurs, QStringList(), c.Images,
                                                                        c.Glyphes, QString()));
        EXPECT_EQ(contenu->ImagesADroite(), c.ADroite);
        for (int32_t l = 0; l < 3; ++l) {
            auto oi = TypeOptionsAffichageImageCellule::Create();
            TGraphic* attendue = l < c.Images.size() ? c.Images[l] : nullptr;
            EXPECT_EQ(contenu->GetImageCellule(liste.get(), 0, l, oi), attendue) << l;
            EXPECT_EQ(oi.HAlign, c.AlignImages[l]) << l;
            auto og = TypeOptionsAffichageImageCellule::Create();
            const TypeInfoChar g = contenu->GetCaractereCellule(liste.get(), 0, l, og);
            EXPECT_EQ(g.FCodeChar, l < c.Glyphes.size() ? c.Glyphes[l].FCodeChar : 0) << l;
            EXPECT_EQ(og.HAlign, c.AlignGlyphes[l]) << l;
        }
    }

    TPropre<TContenuSelecEnum> contenu(NewObject<TContenuSelecEnum>(
        TroisValeurs, QStringList{QStringLiteral("Trois mois")}, QList<TGraphic*>{&image}, QList<TypeInfoChar>{},
        QStringLiteral("Période")));
    bool force = false;
    EXPECT_EQ(contenu->GetHintCellule(liste.get(), 0, 0, force), QStringLiteral("Trois mois"));
    EXPECT_TRUE(force);
    for (const int32_t l : {1, 3, -1}) {
        force = false;
        EXPECT_TRUE(contenu->GetHintCellule(liste.get(), 0, l, force).isEmpty()) << l;
        EXPECT_FALSE(force) << l;
        auto oi = TypeOptionsAffichageImageCellule::Create();
        EXPECT_EQ(contenu->GetImageCellule(liste.get(), 0, l, oi), nullptr) << l;
    }
    EXPECT_EQ(contenu->GetTexteCellule(liste.get(), 0, 2), QStringLiteral("Année"));
    EXPECT_TRUE(contenu->GetTexteCellule(liste.get(), 0, 3).isEmpty());
    EXPECT_TRUE(contenu->GetTexteCellule(liste.get(), 0, -1).isEmpty());
    EXPECT_EQ(contenu->GetTexteTitre(liste.get(), 0, 0), QStringLiteral("Période"));
}

// In the choice dialog, a click on the general box of four checked strings unchecks them all, a
// second one checks them all again; the run answers the checked lines.
TEST(VWSelecStd, TheGeneralBoxOfFourStringsUnchecksThenChecksAll)
{
    TEcranSaisieStd ecran;
    const QStringList strings{QStringLiteral("6A"), QStringLiteral("6B"), QStringLiteral("5A"), QStringLiteral("4C")};
    TPropre<TContenuSelecStrings> contenu(NewObject<TContenuSelecStrings>(&strings, QStringLiteral("Classes")));
    std::unique_ptr<TVWSelec> d(TVWSelec::CreateSurRect(QStringLiteral("Classes"), {}));
    d->Liste()->DefinirLignesTitre({1.0});
    QList<E> etats;
    std::vector<std::vector<int32_t>> choisies;
    PendantSaisie([&](TVWSelec* dialogue) {
        TListeSelec* l = dialogue->Liste();
        ASSERT_GE(l->ListeChoix->GetFixedRows(), 1);
        EXPECT_EQ(l->GetContenu()->GetTexteCellule(l, 0, 3), QStringLiteral("4C"));
        etats << l->GetEtatCoche(-1);
        for (int32_t i = 0; i < 2; ++i) {
            Cliquer(l, 0, -1);
            etats << l->GetEtatCoche(-1);
            choisies.push_back(Vecteur(l->GetLignesChoisies()));
        }
        Cliquer(l, 0, 2);
        etats << l->GetEtatCoche(-1);
        dialogue->BoutonValider->Click();
    });
    int32_t resultat = 0;
    const TypeLignesSelec lignes = d->ChoisirDansContenuStrings(contenu.get(), 4, {0, 1, 2, 3}, resultat,
                                                                {OS::cSelecModale}, {OL::cSelecAvecCheck});
    EXPECT_EQ(etats, (QList<E>{E::cEtatCoche, E::cEtatDecoche, E::cEtatCoche, E::cEtatMixte}));
    EXPECT_EQ(choisies, (std::vector<std::vector<int32_t>>{{}, {0, 1, 2, 3}}));
    EXPECT_EQ(resultat, 1);
    EXPECT_EQ(Vecteur(lignes), (std::vector<int32_t>{0, 1, 3}));
}

namespace {

// Values whose checks the user cannot change.
class TEnumVerrouillee : public TContenuSelecEnum
{
public:
    using TContenuSelecEnum::TContenuSelecEnum;
    QList<int32_t> Verrouillees;
    bool EstCocheVerrouillee(int32_t ALigne) override { return Verrouillees.contains(ALigne); }
};

}   // namespace

// The general box of an enumeration: checked when every value is chosen or the others are locked,
// mixed otherwise; a click on a checked box unchecks all, on any other checks all.
TEST(VWSelecStd, TheGeneralBoxOfAnEnumerationCountsLockedValuesAsChecked)
{
    const QStringList valeurs{QStringLiteral("Lundi"), QStringLiteral("Mardi"), QStringLiteral("Jeudi"),
                              QStringLiteral("Vendredi")};
    auto liste = NouvelleListe();
    TPropre<TEnumVerrouillee> contenu(NewObject<TEnumVerrouillee>(valeurs, QStringList(), QList<TGraphic*>(),
                                                                  QList<TypeInfoChar>(), QString()));
    struct Cas
    {
        const char* Nom;
        TypeLignesSelec Choisies;
        QList<int32_t> Verrouillees;
        E Attendu;
    };
    const Cas cas[] = {
        {"none chosen", {}, {}, E::cEtatDecoche},
        {"all chosen", {0, 1, 2, 3}, {}, E::cEtatCoche},
        {"one missing", {0, 1, 2}, {}, E::cEtatMixte},
        {"the missing one locked", {0, 1, 2}, {3}, E::cEtatCoche},
        {"a missing one not locked", {0, 1}, {3}, E::cEtatMixte},
    };
    for (const Cas& c : cas) {
        contenu->Verrouillees = c.Verrouillees;
        liste->SetContenuStrings(contenu.get(), 4, c.Choisies, {OL::cSelecAvecCheck}, 200);
        EXPECT_EQ(contenu->GetEtatCocheGenerale(liste.get()), c.Attendu) << c.Nom;
    }
    const TypeLignesSelec toutes{0, 1, 2, 3};
    for (const auto& [etat, attendues] : {std::pair{E::cEtatCoche, TypeLignesSelec{}}, std::pair{E::cEtatDecoche, toutes},
                                          std::pair{E::cEtatMixte, toutes}, std::pair{E::cEtatPseudoCoche, TypeLignesSelec{2}}}) {
        TypeLignesSelec lignes{2};
        EXPECT_TRUE(contenu->GetLignesCocheGenerale(liste.get(), etat, lignes));
        EXPECT_EQ(Vecteur(lignes), Vecteur(attendues)) << int(etat);
    }
}

// The rectangle handed back opens the next dialog with its top-left corner where the last one
// stood.
TEST(VWSelecStd, TheReturnedRectangleOpensTheNextDialogWhereTheLastOneStood)
{
    TEcranSaisieStd ecran;
    TRect position;
    QPoint premier, second;
    PendantSaisie([&](TVWSelec* d) {
        d->move(400, 300);   // moved by the user
        premier = d->frameGeometry().topLeft();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(TSaisieStd::SaisirEnumerationAvecRetourPosition(QStringLiteral("Choix"), TroisValeurs, {}, {}, {}, -1, -1,
                                                              {OS::cSelecModale}, {}, position, nullptr),
              -1);
    EXPECT_EQ(premier, QPoint(400, 300));
    EXPECT_EQ(position.Left, 0);
    EXPECT_EQ(position.Top, 0);
    EXPECT_EQ(position.Right, 395);
    EXPECT_EQ(position.Bottom, 295);

    PendantSaisie([&](TVWSelec* d) {
        second = d->frameGeometry().topLeft();
        Cliquer(d->Liste(), 0, 2);
        d->BoutonValider->Click();
    });
    EXPECT_EQ(TSaisieStd::SaisirEnumerationAvecRetourPosition(QStringLiteral("Choix"), TroisValeurs, {}, {}, {}, -1, -1,
                                                              {OS::cSelecModale}, {}, position, nullptr),
              2);
    EXPECT_EQ(second, premier);
}

namespace {

// A control lent to the dialog that fails when the dialog shows it.
class TControleDefaillant : public QWidget
{
public:
    QPointer<QWidget> Fenetre;

protected:
    void showEvent(QShowEvent*) override
    {
        Fenetre = window();
        throw Exception(QStringLiteral("Affichage impossible"));
    }
};

}   // namespace

// An exception raised while the dialog runs goes up to the caller; the dialog and the content are
// freed (the content's leak would fail the run under LeakSanitizer) and the rectangle stays.
TEST(VWSelecStd, AnExceptionInTheRunFreesTheDialogAndLeavesTheRectangle)
{
    TEcranSaisieStd ecran;
    TControleDefaillant controle;
    controle.resize(200, 24);
    TRect position = Bounds(100, 100, 60, 20);
    EXPECT_THROW(TSaisieStd::SaisirEnumerationAvecRetourPosition(QStringLiteral("Choix"), TroisValeurs, {}, {}, {}, 0,
                                                                 -1, {}, {}, position, &controle),
                 Exception);
    EXPECT_EQ(position, Bounds(100, 100, 60, 20));
    EXPECT_TRUE(controle.Fenetre.isNull()) << "the dialog is freed";
    EXPECT_EQ(controle.parent(), nullptr) << "the lent control is given back";
    EXPECT_EQ(DialogueSelecAffiche(), nullptr);
}

// The dialog belongs to the foreground form, which may free it under the run: the choice answers
// the cancellation value, the rectangle stays, and the dialog is not freed twice.
TEST(VWSelecStd, ADialogFreedUnderTheRunAnswersTheCancellation)
{
    TEcranSaisieStd ecran;
    for (const bool modal : {true, false}) {
        PendantSaisie([](TVWSelec* d) { delete d; });
        TRect position = Bounds(100, 100, 60, 20);
        TypeOptionsSelec options;
        if (modal) options.Inclure(OS::cSelecModale);
        EXPECT_EQ(TSaisieStd::SaisirEnumerationAvecRetourPosition(QStringLiteral("Choix"), TroisValeurs, {}, {}, {}, 1,
                                                                  -5, options, {}, position, nullptr),
                  -5)
            << modal;
        EXPECT_EQ(position, Bounds(100, 100, 60, 20)) << modal;
    }
}
