#pragma once
// The statistics of a list in spreadsheet mode: the selected cells handed over by the grid, a
// record table of their numeric cells (minimum, maximum, sum, average and count of any kind,
// column and level on demand), their distribution into labelled, coloured groups, and the
// positions of each group's cells. The statistics windows read it through IDataAccess and act on
// the list through IDataSourceListe; the panel drives them through IFicheStats.
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"
#include "CommunProduits/Affichage/sourceslignes/XiTableAffListe.h"
#include "core/ObjetInterfacable.h"
#include "core/containers/TypeEnsemble.h"
#include "core/containers/TypeListe.h"
#include "serialisation/types/DeclarationRecord.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <array>

class QWidget;
class TVWSkinForm;

VW_ENUM(TFuncType, uint8_t, ftMin, ftMax, ftSum, ftAvg, ftCnt);

// The five functions of a set of cells, each as a displayable cell.
using TFuncResult = std::array<TypeInfosCell, 5>;

struct TGroupedValues
{
    QString      FCaption;
    double       FValue = 0;   // the sum of the values for numbers, else the number of cells
    TColor       FColor = 0;
    TypeDrawCell FType = TypeDrawCell::dwDefault;   // the kind of the cell that opened the group
};

// A numeric cell of the last hand-over. The row refers to its descriptor in the table's cell
// list rather than holding a copy: a descriptor is large and a selection holds 10^5 of them.
struct TLigneData
{
    int32_t      FChampTri = 0;
    int32_t      FColonne = 0;
    int32_t      FLevel = 0;
    TypeDrawCell FType = TypeDrawCell::dwDefault;
    int32_t      FPosition = -1;   // in TXiStatsData::Cellules()
    double       FNombre = 0;      // the descriptor's FValue
};

VW_RECORD(TLigneData, FChampTri, FColonne, FLevel, FType, FPosition, FNombre)

// The numeric cells of the last hand-over.
class TXiStatsData : public TXiTableAffListe<TLigneData>
{
    VW_CLASS(TXiStatsData, TXiTableAffListe_)
public:
    TXiStatsData();

    int32_t ComparerPourTri(const TLigneData& A, const TLigneData& B) override;
    // Empties the table; the next rows refer to ACellules, kept shared and only read.
    void Reinitialiser(const QList<TypeInfosCell>& ACellules = {});
    const QList<TypeInfosCell>& Cellules() const { return FCellules; }
    // The row's cell as the windows show it (after ConvertToStat).
    TypeInfosCell Descripteur(const TLigneData& ALigne) const;
    // The five functions over the rows of kind AType, of grid column AColonne (any when <= 0)
    // and of level ANiveau (any when < 0); False when none qualifies or the kind is not numeric.
    bool CalculerFonctions(TypeDrawCell AType, int32_t AColonne, int32_t ANiveau, TFuncResult& AResultats);

    std::array<int32_t, TraitsEnum<TypeDrawCell>::Nombre> FNombreParType{};

private:
    const TypeInfosCell& Cellule(const TLigneData& ALigne) const;

    QList<TypeInfosCell> FCellules;
};

using TPositionsParValeur = QHash<QString, TypeEnsemble<int32_t>>;

struct IDataAccess : virtual IInterface
{
    VW_INTERFACE(IDataAccess, "{3E6B9D21-7C4A-4F85-A2E0-5B1D8C7F9A34}")
    virtual TypeListe<QString> GetTextes() = 0;
    // The objects stay owned by the statistics object.
    virtual TXiStatsData* GetDonnees() = 0;
    virtual QList<TGroupedValues>* GetValeursGroupees() = 0;
    virtual QList<TypeInfosCell>* GetCellules() = 0;
    virtual TPositionsParValeur* GetPositionsParValeur() = 0;
    virtual void Reservee() = 0;
};

struct IDataSourceListe : virtual IInterface
{
    VW_INTERFACE(IDataSourceListe, "{A91C5E37-2B6D-4E08-9F43-D7C2E8B16A50}")
    // Fills the column's statistics descriptors once; False when the column is not displayed.
    virtual bool PreparerColonne(TAbstractInfoColonneBase* AColonne) = 0;
    virtual void GetColonnes(QList<TAbstractInfoColonneBase*>& AColonnes, QString& ANomTri1, QString& ANomTri2) = 0;
    virtual QString GetNomCellule(TListCoord ACellule) = 0;
    virtual TAbstractInfoColonne* GetColonne(int32_t AIndex) = 0;
    virtual QStringList GetNomsNiveaux() = 0;
    virtual void MettreEnEvidenceColonnes(TAbstractInfoColonneBase* ASource, TAbstractInfoColonneBase* AMiseEnEvidence) = 0;
    virtual void MettreEnEvidenceCellules(const QList<TPoint>& ACellules) = 0;
    // The caller keeps ACellules; nil only sets the level.
    virtual void DefinirCellules(int32_t ANiveau, const QList<TypeInfosCell>* ACellules) = 0;
    // Empties the positions and the cells; the table and the groups stay.
    virtual void Vider() = 0;
};

struct IFicheStats : virtual IInterface
{
    VW_INTERFACE(IFicheStats, "{6D2F8A14-C93E-4B71-8E05-1A7B3C9D2E68}")
    virtual void Actualiser() = 0;
    virtual void Vider() = 0;
    virtual void SignalerSelectionEnCours() = 0;
    virtual bool AvecDonnees() = 0;
    virtual TVWSkinForm* GetFiche() = 0;
};

// Registered in the extensions by the graphical application; the list offers its spreadsheet
// mode only while one is there.
struct IInstanciateurStatistiquesListe : virtual IInterface
{
    VW_INTERFACE(IInstanciateurStatistiquesListe, "{C4B70E59-8F12-4A3D-B6E9-20D5F7A1C483}")
    virtual RefPtr<IFicheStats> CreerFicheStats(QWidget* AControle, IDataSourceListe* ASource) = 0;
};

// The registered factory, nil when none.
RefPtr<IInstanciateurStatistiquesListe> InstanciateurStatistiquesListe();

class TGenStatsObject : public TAvecInterfaces<TObjetInterfacable, IDataAccess, IDataSourceListe>
{
    VW_CLASS(TGenStatsObject, TObjetInterfacable)
public:
    static constexpr int32_t SeuilTextes = 30;
    static constexpr int32_t SeuilNombres = 30;
    // Blue-green-red, as TColor holds it.
    static constexpr std::array<TColor, 10> Palette = {TColor(0xC0DCC0), TColor(0xFF6666), TColor(0x66FFFF),
                                                       TColor(0x9966FF), TColor(0x33CC99), TColor(0xFF9966),
                                                       TColor(0x66CCFF), TColor(0xFFCC66), TColor(0x6699FF),
                                                       TColor(0xFFFF66)};

    TGenStatsObject();
    ~TGenStatsObject() override;

    // IDataAccess
    TypeListe<QString> GetTextes() override;
    TXiStatsData* GetDonnees() override { return FDonnees; }
    QList<TGroupedValues>* GetValeursGroupees() override { return &FValeursGroupees; }
    QList<TypeInfosCell>* GetCellules() override { return &FCellules; }
    TPositionsParValeur* GetPositionsParValeur() override { return &FPositionsParValeur; }
    void Reservee() override {}

    // IDataSourceListe: the hand-over and the emptying; the list side is the subclass's.
    void DefinirCellules(int32_t ANiveau, const QList<TypeInfosCell>* ACellules) override;
    void Vider() override;

    int32_t Niveau() const { return FNiveau; }
    static bool EstNumerique(TypeDrawCell AType);
    static bool EstTexte(TypeDrawCell AType);
    // The range label of AValeur for a step AStep: its bounds with the decimals the step needs.
    static QString LibellePlage(double AValeur, double AStep);

protected:
    void Generer();

    QList<TypeInfosCell>  FCellules;
    TPositionsParValeur   FPositionsParValeur;
    TypeListe<QString>    FTextes;
    TXiStatsData*         FDonnees;   // owned
    QList<TGroupedValues> FValeursGroupees;
    int32_t               FNiveau = -1;

private:
    // The texts are made on demand, from the cells and the level of the last generation: no
    // window of a hand-over reads them.
    QList<TypeInfosCell>  FCellulesTextes;
    int32_t               FNiveauTextes = -1;
    bool                  FTextesAFaire = false;
};
