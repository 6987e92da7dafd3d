/*
 * Shows grouped values as a pie chart and, for a clicked slice, the labels behind it with their
 * number of occurrences. Cells, groups and positions belong to the data source; the form keeps
 * pointers to them and reads them again at each refresh. Choosing a column in the combo box makes
 * the source regenerate that data before Remplir redraws the chart, while Actualiser works the
 * other way and sets the combo box from the list's selected columns. PieGraphValueClick then
 * follows a slice's name to positions, cells and counted labels in FValeurs.
 */
#include "CommunProduits/Affichage/statistiques/GenerationStatistiquesListe.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/graphiques/PieGraph.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Format.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Serves both columns of the value list, the flag choosing between count and label. It only
// borrows the records, which the form frees.
class TColonneValeurs : public TInfoColonne
{
public:
    TColonneValeurs(const QString& ANom, const QString& ATitre, int32_t ALargeur, TXiValeurs* AValeurs, bool ANombre)
        : TInfoColonne(ANom, ALargeur, QString()), FValeurs(AValeurs), FNombre(ANombre)
    {
        TitreLong = TitreCourt = ATitre;
        Autorisee = true;
    }
    bool GetInfosCell(uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) override
    {
        TLigneValeur l;
        if (!FValeurs->LireArticle(ANumero, l)) return false;
        AInfos = FNombre ? TypeInfosCell::CreateNombre(l.FOccurence, 0)
                         : TypeInfosCell::CreateStd(l.FLibelle, TAlignment::taLeftJustify, {});
        return true;
    }

private:
    TXiValeurs* FValeurs;
    bool FNombre;
};

// Reads back the column stored as an untyped pointer in a combo entry. Entries must be stored from
// a TAbstractInfoColonneBase pointer, because the cast through void is valid only for that same
// type. The result is null for the "<Données sources>" entry.
TAbstractInfoColonneBase* ColonneEntree(const TVWComboBox* ACombo, int32_t AIndex)
{
    return static_cast<TAbstractInfoColonneBase*>(ACombo->itemData(AIndex).value<void*>());
}

}   // namespace

// Puts the most frequent text first and breaks ties by case-sensitive text order. With Lyon at 3
// and Nice and Brest at 2, the order is Lyon, Brest, Nice. A text missing from the dictionary
// counts as 0.
int32_t TValueListComparer::Compare(const QString& ALeft, const QString& ARight) const
{
    const int32_t g = FDico.value(ALeft), d = FDico.value(ARight);
    if (d != g) return d < g ? -1 : 1;
    return QString::compare(ALeft, ARight, Qt::CaseSensitive);
}

TXiValeurs::TXiValeurs()
{
    // Only the sort field is declared: these records form a flat list, ordered by the rank that
    // PieGraphValueClick gives them.
    DefinirChamps(QString(), QString(), QString(), QStringLiteral("FChampTri"), QString());
}

TFormGenerationStatistiquesListe::TFormGenerationStatistiquesListe(QObject* AOwner, IDataSourceListe* ASource)
    : TAvecInterfaces<TVWSkinForm, IFicheStats>(AOwner, 1), FSource(ASource), FValeurs(NewObject<TXiValeurs>())
{
    setWindowTitle(QStringLiteral("Graphique"));
    resize(780, 485);
    SetSansBordure(true);
    SetResizeable(true);
    SetMaximiser(false);
    SetKeyPreview(true);
    SetPosition(TPosition::poDesigned);
    auto* ligne = new QHBoxLayout(Contenu());
    ligne->setContentsMargins(3, 0, 3, 0);
    ligne->setSpacing(0);

    FPanelLeft = new TVWSkinPanel(Contenu());
    FPanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    auto* gauche = new QVBoxLayout(FPanelLeft);
    gauche->setContentsMargins(0, 0, 8, 0);
    gauche->setSpacing(0);
    FPanelTitreLeft = new TVWPanelTitre(FPanelLeft);
    FPanelTitreLeft->setObjectName(QStringLiteral("PanelTitreLeft"));
    FPanelTitreLeft->setFixedHeight(26);
    FPanelTitreLeft->SetCaption(QStringLiteral("Données source à répartir"));
    gauche->addWidget(FPanelTitreLeft);
    FCBColonnes = new TVWComboBox(FPanelTitreLeft);
    FCBColonnes->setObjectName(QStringLiteral("CBColonnes"));
    FCBColonnes->setFixedWidth(140);
    FPieGraph = new TVWPieGraph(FPanelLeft);
    FPieGraph->setObjectName(QStringLiteral("PieGraph"));
    gauche->addWidget(FPieGraph, 1);
    ligne->addWidget(FPanelLeft, 1);

    FPanelRight = new TVWSkinPanel(Contenu());
    FPanelRight->setObjectName(QStringLiteral("PanelRight"));
    FPanelRight->setFixedWidth(296);
    auto* droite = new QVBoxLayout(FPanelRight);
    droite->setContentsMargins(0, 0, 0, 0);
    droite->setSpacing(0);
    FLblValues = new TVWLabel(FPanelRight);
    FLblValues->setObjectName(QStringLiteral("LblValues"));
    FLblValues->setFixedHeight(23);
    FLblValues->SetAutoSize(false);
    FLblValues->SetAlignment(TAlignment::taCenter);
    FLblValues->SetLayout(TVerticalAlignment::taVerticalCenter);
    FLblValues->SetLblStyle(TypeLblStyle::LMainInformation);
    droite->addWidget(FLblValues);
    FPanelTitreRight = new TVWPanelTitre(FPanelRight);
    FPanelTitreRight->setObjectName(QStringLiteral("PanelTitreRight"));
    FPanelTitreRight->setFixedHeight(26);
    FPanelTitreRight->SetCaption(QStringLiteral("Afficher les libellés de"));
    FPanelTitreRight->SetBoutonAide(true);
    droite->addWidget(FPanelTitreRight);
    FCBCaptions = new TVWComboBox(FPanelTitreRight);
    FCBCaptions->setObjectName(QStringLiteral("CBCaptions"));
    FCBCaptions->setFixedWidth(140);
    FValueList = new TVWSkinListe(FPanelRight);
    FValueList->setObjectName(QStringLiteral("ValueList"));
    droite->addWidget(FValueList, 1);
    ligne->addWidget(FPanelRight);

    FValueList->AjouterColonne(new TColonneValeurs(QStringLiteral("Libelle"), QStringLiteral("Libellé"), 200, FValeurs, false));
    FValueList->AjouterColonne(new TColonneValeurs(QStringLiteral("Occurence"), QStringLiteral("Occurence"), 90, FValeurs, true));
    FValueList->SetFixedCols(0);
    FValueList->SetInterfaceurListe(FValeurs->Interfaceur());

    // Creation.
    if (RefPtr<IDataAccess> acces = Interroger<IDataAccess>(FSource.Get())) {
        // These point to the source's own containers and stay null without IDataAccess, which is
        // why the methods below test them before use.
        FCellules = acces->GetCellules();
        FPositionsParValeur = acces->GetPositionsParValeur();
        FValeursGroupees = acces->GetValeursGroupees();
    }
    QFont police = FPieGraph->font();
    police.setFamily(QStringLiteral("Orna-Font"));
    FPieGraph->setFont(police);
    FPieGraph->TitleFontSize = 11;
    FPanelTitreLeft->AjouterControle(FCBColonnes, 0, 5);
    FPanelTitreLeft->AjouterSeparateur(0);
    FPanelTitreRight->AjouterControle(FCBCaptions, 0, 5);
    QString nomTri1, nomTri2;
    FSource->GetColonnes(FColonnes, nomTri1, nomTri2);
    // With no column to offer, the chart is hidden and the choice disabled; the caption box stays
    // empty.
    if (FColonnes.isEmpty()) {
        FPieGraph->hide();
        FCBColonnes->setEnabled(false);
    } else {
        // Filling the boxes and setting their index must not be taken for a choice by the user.
        const QSignalBlocker b1(FCBColonnes), b2(FCBCaptions);
        int32_t position = 0;
        for (TAbstractInfoColonneBase* c : std::as_const(FColonnes)) {
            // An untitled column is shown by its place in the box, so the third entry becomes "3".
            const QString texte = c->TitreLong.isEmpty() ? QString::number(FCBColonnes->count() + 1) : c->TitreLong;
            // Read before the entry is added, the count is the index this column is about to
            // receive. If no column matches the first sort name, the first entry stays selected.
            if (c->Nom == nomTri1) position = FCBColonnes->count();
            FCBColonnes->addItem(texte, QVariant::fromValue(static_cast<void*>(c)));
        }
        FCBColonnes->setCurrentIndex(position);
        // The null entry means that each cell keeps its own text. It shifts the others by one:
        // entry 0 of the column box is entry 1 here.
        FCBCaptions->addItem(QStringLiteral("<Données sources>"), QVariant::fromValue(static_cast<void*>(nullptr)));
        for (int32_t i = 0; i < FCBColonnes->count(); ++i) FCBCaptions->addItem(FCBColonnes->itemText(i), FCBColonnes->itemData(i));
        FCBCaptions->setCurrentIndex(0);
    }
    // Handlers are connected last, when the widgets and data they use are in place.
    FCBColonnes->OnChange = Methode<&TFormGenerationStatistiquesListe::CBColonnesChange>(this);
    FCBCaptions->OnChange = Methode<&TFormGenerationStatistiquesListe::CBCaptionsChange>(this);
    FPieGraph->OnValueClick = [this](TVWPieGraph* S, TGraphValue* V, int32_t X, int32_t Y) { PieGraphValueClick(S, V, X, Y); };
}

TFormGenerationStatistiquesListe::~TFormGenerationStatistiquesListe()
{
    // The chart and the list are child widgets that outlive this body, so the callback is cut and
    // the list detached before the records are freed.
    FPieGraph->OnValueClick = {};
    FValueList->SetInterfaceurListe(nullptr);
    FreeObject(FValeurs);
}

// Returns the labels and counts in display order. Positions start at 1 and are converted to record
// numbers, which need not follow that order.
QList<QPair<QString, int32_t>> TFormGenerationStatistiquesListe::Valeurs() const
{
    QList<QPair<QString, int32_t>> r;
    for (int32_t p = 1; p <= FValeurs->NombreLignes(); ++p) {
        const TLigneValeur& l = FValeurs->Valeurs(FValeurs->PositionEnNumero(p));
        r.append({l.FLibelle, l.FOccurence});
    }
    return r;
}

bool TFormGenerationStatistiquesListe::AvecDonnees()
{
    return FPieGraph->Valeurs().Count() > 0;
}

// Clears what is displayed without touching the source's data, so Remplir can draw it again at
// once.
void TFormGenerationStatistiquesListe::EffacerAffichage()
{
    FValeurs->Vider();
    FPieGraph->Valeurs().Clear();
    FPieGraph->SetCaption(QString());
}

// Goes further than EffacerAffichage: the source is emptied too, along with the cells kept in the
// two chosen columns.
void TFormGenerationStatistiquesListe::Vider()
{
    EffacerAffichage();
    FSource->Vider();
    if (FColonneSource) FColonneSource->FStatInfosCell.clear();
    if (FColonneLibelles) FColonneLibelles->FStatInfosCell.clear();
}

// Redraws the chart from the groups as they stand; it computes nothing, so the source must be up
// to date before the call.
void TFormGenerationStatistiquesListe::Remplir()
{
    // A call made while a fill is under way is ignored, so it cannot clear the values being added.
    if (FRemplissageEnCours) return;
    EffacerAffichage();
    FRemplissageEnCours = true;
    try {
        // Without a chosen column the caption speaks of a custom selection, provided there are
        // cells at all.
        if (FColonneSource) FPieGraph->SetCaption(FColonneSource->TitreLong);
        else if (FCellules && !FCellules->isEmpty()) FPieGraph->SetCaption(QStringLiteral("Sélection personnalisée"));
        if (FValeursGroupees)
            for (const TGroupedValues& g : std::as_const(*FValeursGroupees))
                FPieGraph->Valeurs().AddValue(g.FCaption, g.FValue, g.FColor);
    } catch (...) {
        // The flag must be lowered on this path as well, or every later call would return at the
        // first test.
        FRemplissageEnCours = false;
        FPieGraph->update();
        throw;
    }
    FRemplissageEnCours = false;
    FPieGraph->update();
}

void TFormGenerationStatistiquesListe::MettreEnEvidence()
{
    // Without a separate label column, the source column stands for both.
    FSource->MettreEnEvidenceColonnes(FColonneSource, FColonneLibelles ? FColonneLibelles : FColonneSource);
}

// Follows the selection made in the list. The source's data is taken as it is, unlike
// CBColonnesChange, which has it regenerated.
void TFormGenerationStatistiquesListe::Actualiser()
{
    EffacerAffichage();
    if (!FCellules) return;
    FColonneSource = nullptr;
    int32_t choisie = -1;
    for (int32_t i = 0; i < FCBColonnes->count(); ++i) {
        TAbstractInfoColonneBase* c = ColonneEntree(FCBColonnes, i);
        if (!c || !c->Selected) continue;
        // A second selected column cancels the choice. No column or several both end with -1,
        // hence an empty combo box and no source column.
        if (choisie >= 0) {
            choisie = -1;
            break;
        }
        choisie = i;
    }
    if (choisie >= 0) FColonneSource = ColonneEntree(FCBColonnes, choisie);
    {
        // Without the blocker, this change of index could come back through CBColonnesChange and
        // regenerate the data that is about to be shown.
        const QSignalBlocker b(FCBColonnes);
        FCBColonnes->setCurrentIndex(choisie);
    }
    MettreEnEvidence();
    Remplir();
}

void TFormGenerationStatistiquesListe::CBColonnesChange(QObject*)
{
    const int32_t i = FCBColonnes->currentIndex();
    // With no entry chosen, the shared cell list is emptied and only the label column, if there is
    // one, is passed on for highlighting.
    if (i < 0) {
        FColonneSource = nullptr;
        if (FCellules) FCellules->clear();
        FSource->MettreEnEvidenceColonnes(nullptr, FColonneLibelles);
    } else {
        FColonneSource = ColonneEntree(FCBColonnes, i);
        // The statistics object regenerates its groups and positions from the column's cells:
        // emptying its list and appending left the previous selection's groups behind.
        QList<TypeInfosCell> cellules;
        // If the column cannot be prepared, the list stays empty and is still handed over, so the
        // cells of the previous column do not remain.
        if (FSource->PreparerColonne(FColonneSource)) cellules = FColonneSource->FStatInfosCell;
        FSource->DefinirCellules(-1, &cellules);
        MettreEnEvidence();
    }
    Remplir();
    // The list and its title described a slice of the previous chart.
    FValeurs->Vider();
    FLblValues->SetCaption(QString());
}

// Changes the texts shown for a slice, not the slices themselves, so the chart is not refilled.
void TFormGenerationStatistiquesListe::CBCaptionsChange(QObject*)
{
    FCellulesLibelles.clear();
    const int32_t i = FCBCaptions->currentIndex();
    if (i < 0) {
        FColonneLibelles = nullptr;
        return;
    }
    // Entry 0 is the null one: no label column, and FCellulesLibelles stays empty as cleared
    // above.
    FColonneLibelles = i == 0 ? nullptr : ColonneEntree(FCBCaptions, i);
    if (FColonneLibelles && FSource->PreparerColonne(FColonneLibelles)) FCellulesLibelles = FColonneLibelles->FStatInfosCell;
    MettreEnEvidence();
    if (TGraphValue* v = FPieGraph->ValeurCourante()) FPieGraph->SelectionnerValeur(v, true);
}

void TFormGenerationStatistiquesListe::CBLevelsChange(QObject*)
{
    Remplir();
}

// Lists what lies behind the clicked slice: each of its cells gives a text, equal texts are
// counted, and the result is sorted by frequency. A null value only clears the selection and the
// records.
void TFormGenerationStatistiquesListe::PieGraphValueClick(TVWPieGraph*, TGraphValue* AValue, int32_t, int32_t)
{
    FPieGraph->DeselectionnerTout();
    FPieGraph->SelectionnerValeur(AValue, false);
    FValeurs->Vider();
    if (!AValue) return;
    QHash<QString, int32_t> compte;
    QStringList ordre;
    const bool avecLibelles = FCBCaptions->currentIndex() > 0;
    if (FPositionsParValeur && FCellules) {
        // The slice's name is the key into the positions table; a name it does not know gives an
        // empty list.
        const auto it = FPositionsParValeur->constFind(AValue->ValName);
        if (it != FPositionsParValeur->cend()) {
            // The first label cell of each row, looked up by row: a scan per cell was quadratic.
            QHash<int32_t, const TypeInfosCell*> libelles;
            // The map holds pointers into FCellulesLibelles, which must not change until the loop
            // below is over.
            if (avecLibelles)
                for (const TypeInfosCell& l : std::as_const(FCellulesLibelles))
                    if (!libelles.contains(l.FCellPos.Y)) libelles.insert(l.FCellPos.Y, &l);
            // Read only: the list is shared with the statistics object's table.
            const QList<TypeInfosCell>& cellules = std::as_const(*FCellules);
            for (int32_t k = 0; k < it->Count(); ++k) {
                const int32_t p = (*it)[k];
                // A position outside the current cell list is skipped rather than read.
                if (p < 0 || p >= cellules.size()) continue;
                const TypeInfosCell& c = cellules[p];
                QString t = c.ToString(TypeInfoCellExport::iceStat);
                // The label is looked up by the cell's row. With no label there, or an empty one,
                // the cell keeps its own text: three cells reading "12" whose labels are "Nice",
                // none and "Nice" count as Nice 2 and 12 once.
                if (const TypeInfosCell* l = libelles.value(c.FCellPos.Y)) {
                    const QString libelle = l->ToString(TypeInfoCellExport::iceStat);
                    if (!libelle.isEmpty()) t = libelle;
                }
                // Tested before the count is raised, so each text enters the list once, at its
                // first appearance.
                if (!compte.contains(t)) ordre.append(t);
                ++compte[t];
            }
        }
    }
    std::sort(ordre.begin(), ordre.end(), TValueListComparer::CreateDico(compte));
    // The rank, starting at 1, is stored with each record so that the table keeps the order just
    // computed.
    for (int32_t i = 0; i < ordre.size(); ++i) FValeurs->Creer(TLigneValeur{i + 1, ordre[i], compte.value(ordre[i])});
    // The list is given its row count here, so this must follow the creation of the records.
    FValueList->AffecterNombreLignes(FValeurs->NombreLignes(), 0, 0);
    FLblValues->SetCaption(Format(QStringLiteral("Valeurs de %s"), {AValue->ValName}));
}
