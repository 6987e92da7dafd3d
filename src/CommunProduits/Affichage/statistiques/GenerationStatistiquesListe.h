#pragma once
// The "Statistiques graphe" page: a pie of the groups the statistics object made of the
// selection, the choice of the analysed column and of the column that labels its cells, and for
// the slice clicked the distinct labels of its cells with their number of occurrences.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/skinliste/StatistiquesListe.h"

#include <QHash>

class TGraphValue;
class TVWComboBox;
class TVWLabel;
class TVWPanelTitre;
class TVWPieGraph;
class TVWSkinListe;
class TVWSkinPanel;

// Larger counts first, then the texts in ordinal order.
class TValueListComparer
{
public:
    explicit TValueListComparer(const QHash<QString, int32_t>& ADico) : FDico(ADico) {}
    static TValueListComparer CreateDico(const QHash<QString, int32_t>& ADico) { return TValueListComparer(ADico); }
    int32_t Compare(const QString& ALeft, const QString& ARight) const;
    bool operator()(const QString& A, const QString& B) const { return Compare(A, B) < 0; }

private:
    const QHash<QString, int32_t>& FDico;
};

// One row of the value list.
struct TLigneValeur
{
    int32_t FChampTri = 0;   // the row's rank
    QString FLibelle;
    int32_t FOccurence = 0;
};

VW_RECORD(TLigneValeur, FChampTri, FLibelle, FOccurence)

class TXiValeurs : public TXiTableAffListe<TLigneValeur>
{
    VW_CLASS(TXiValeurs, TXiTableAffListe_)
public:
    TXiValeurs();
    int32_t ComparerPourTri(const TLigneValeur& A, const TLigneValeur& B) override { return A.FChampTri - B.FChampTri; }
};

class TFormGenerationStatistiquesListe : public TAvecInterfaces<TVWSkinForm, IFicheStats>
{
    VW_CLASS(TFormGenerationStatistiquesListe, TVWSkinForm)
public:
    TFormGenerationStatistiquesListe(QObject* AOwner, IDataSourceListe* ASource);
    ~TFormGenerationStatistiquesListe() override;

    // IFicheStats
    void Actualiser() override;
    void Vider() override;
    void SignalerSelectionEnCours() override {}
    bool AvecDonnees() override;
    TVWSkinForm* GetFiche() override { return this; }

    TVWPieGraph* PieGraph() const { return FPieGraph; }
    TVWComboBox* CBColonnes() const { return FCBColonnes; }
    TVWComboBox* CBCaptions() const { return FCBCaptions; }
    TVWLabel* LblValues() const { return FLblValues; }
    TVWSkinListe* ValueList() const { return FValueList; }
    // The value list's rows: (label, count).
    QList<QPair<QString, int32_t>> Valeurs() const;
    TAbstractInfoColonneBase* ColonneSource() const { return FColonneSource; }

    void CBColonnesChange(QObject* ASender);
    void CBCaptionsChange(QObject* ASender);
    void CBLevelsChange(QObject* ASender);
    void PieGraphValueClick(TVWPieGraph* ASender, TGraphValue* AValue, int32_t X, int32_t Y);

private:
    void EffacerAffichage();
    void Remplir();
    void MettreEnEvidence();

    RefPtr<IDataSourceListe>         FSource;
    QList<TypeInfosCell>*            FCellules = nullptr;   // the statistics object's
    TPositionsParValeur*             FPositionsParValeur = nullptr;
    QList<TGroupedValues>*           FValeursGroupees = nullptr;
    QList<TAbstractInfoColonneBase*> FColonnes;
    TAbstractInfoColonneBase*        FColonneSource = nullptr;
    TAbstractInfoColonneBase*        FColonneLibelles = nullptr;
    QList<TypeInfosCell>             FCellulesLibelles;
    bool                             FRemplissageEnCours = false;

    TVWSkinPanel*  FPanelRight;
    TVWLabel*      FLblValues;
    TVWPanelTitre* FPanelTitreRight;
    TVWComboBox*   FCBCaptions;
    TVWSkinListe*  FValueList;
    TVWSkinPanel*  FPanelLeft;
    TVWPanelTitre* FPanelTitreLeft;
    TVWComboBox*   FCBColonnes;
    TVWPieGraph*   FPieGraph;
    TXiValeurs*    FValeurs;   // owned
};
