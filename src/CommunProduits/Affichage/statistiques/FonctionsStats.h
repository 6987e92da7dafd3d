#pragma once
// The "Statistiques numériques" page: for the numeric cells of the selection, the minimum,
// maximum, sum, average and count per source column, a "Calculs groupés" column per kind that
// spans several columns, optionally detailed by group level. Selecting a "Min" or "Max" frames
// its source cell in the list.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/skinliste/StatistiquesListe.h"

#include <memory>

class TVWCheckBox;
class TVWPanelTitre;
class TVWSkinListe;
class TFormFonctionsStats;

using TResultatsParColonne = QHash<int32_t, TFuncResult>;

struct TLigneAffichage
{
    int32_t   FChampTri = 0;
    bool      FVisible = true;
    bool      FEstDeploye = true;
    uint32_t  FNumeroPere = 0;   // 0 for a group (level) row
    bool      FCumul = false;
    TFuncType FFuncType = TFuncType::ftMin;
    int32_t   FRangAffiche = 0;
    QString   FLevelString;
    // By source column; shared by a group row and its five function rows.
    std::shared_ptr<TResultatsParColonne> FFuncResults;
};

VW_RECORD(TLigneAffichage, FChampTri, FVisible, FEstDeploye, FNumeroPere, FCumul, FFuncType, FRangAffiche, FLevelString,
          FFuncResults)

class TXiLignesAffichage : public TXiTableAffListe<TLigneAffichage>
{
    VW_CLASS(TXiLignesAffichage, TXiTableAffListe_)
public:
    TXiLignesAffichage();
    int32_t ComparerPourTri(const TLigneAffichage& A, const TLigneAffichage& B) override;
    bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos) override;
};

class TInfoColStat : public TInfoColonne
{
public:
    TInfoColStat(TypeDrawCell AType, TFormFonctionsStats* AForm, int32_t AIndexOrigine);
    static TInfoColStat* CreateCol(TypeDrawCell AType, TFormFonctionsStats* AForm, int32_t AIndexOrigine)
    {
        return new TInfoColStat(AType, AForm, AIndexOrigine);
    }
    bool GetInfosCell(uint32_t ANumero, TListOkTDrawState& AState, TypeInfosCell& AInfosCell) override;
    void DessinerFixedBottomRowTitre(int32_t, int32_t, const TRect&, TListOkTDrawState) override {}
    void DessinerFixedBottomRow(int32_t, int32_t, const TRect&, TListOkTDrawState) override {}

    TypeDrawCell         FType;
    TFormFonctionsStats* FForm;
    int32_t              FIndexColOrigine;   // 0 the function names, -1 "Calculs groupés"
};

class TFormFonctionsStats : public TAvecInterfaces<TVWSkinForm, IFicheStats>
{
    VW_CLASS(TFormFonctionsStats, TVWSkinForm)
public:
    TFormFonctionsStats(QObject* AOwner, IDataSourceListe* ASource);
    ~TFormFonctionsStats() override;

    // IFicheStats
    void Actualiser() override;
    void Vider() override {}
    void SignalerSelectionEnCours() override {}
    bool AvecDonnees() override;
    TVWSkinForm* GetFiche() override { return this; }

    TVWPanelTitre* PanelTitre() const { return FPanelTitre; }
    TVWCheckBox* CBSepLvl() const { return FCBSepLvl; }
    TVWSkinListe* ListeFunc() const { return FListeFunc; }
    TXiLignesAffichage* Lignes() const { return FLignes; }
    const QStringList& NomsNiveaux() const { return FNomsNiveaux; }

    void CBSepColClick(QObject* ASender);
    void ListeFuncSurSelection(QObject* ASender);
    // The text of a function row's name.
    static QString NomFonction(TFuncType AType);

private:
    RefPtr<IDataSourceListe> FSource;
    TXiStatsData*            FDonnees = nullptr;   // the statistics object's
    QList<TypeInfosCell>*    FCellules = nullptr;
    QStringList              FNomsNiveaux;
    TXiLignesAffichage*      FLignes;              // owned
    TVWPanelTitre*           FPanelTitre;
    TVWCheckBox*             FCBSepLvl;
    TVWSkinListe*            FListeFunc;
    bool                     FPanelTitreMontre = false;
};
