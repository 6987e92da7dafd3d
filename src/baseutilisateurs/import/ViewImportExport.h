#pragma once
// The views between the import and export screens and the engine: a base view lists the tables
// and creates the view of the table the user picks; a table view turns the field tree into a
// flat list of rows with display names and categories; a source view adapts a source; a target
// view holds the options of an export file. Choices are saved in property trees.
#include "baseutilisateurs/import/ImportExport.h"
#include "core/system/GUISystemeFichiers.h"
#include "core/ResourceString.h"
#include "core/text/TypeEncodageFichier.h"
#include "serialisation/Proprietes.h"
#include <QStringList>
#include <memory>
#include <vector>

// A field as declared in code, its display name a resource (nil: none).
struct TypeViewImportExportPRS
{
    QString NomRef;
    const TResourceString* NomAffichage = nullptr;
    int32_t TailleFixe = 0;
};

// The same with the display name loaded: used only with a display name and TailleFixe > 0.
struct TypeViewImportExportChamp
{
    QString NomRef;
    QString NomAffichage;
    int32_t TailleFixe = 0;
};
using TListeViewImportExportChamps = std::vector<TypeViewImportExportChamp>;

struct TypeViewImportExportChampCategorie
{
    QString NomRef;
    const TResourceString* Categorie = nullptr;
};

// How a view creates the import or export of a table.
using TImportExportClass = TImportExport* (*)(TBaseXiAvecSession* ABase, const TypeContexteImportExport& AContexte,
                                              const TImportExport::TypeServices& AServices);
template <typename T>
TImportExport* CreerImportExport(TBaseXiAvecSession* ABase, const TypeContexteImportExport& AContexte,
                                 const TImportExport::TypeServices& AServices)
{
    return NewObject<T>(ABase, AContexte, AServices);
}

struct TypeDescriptionTable
{
    QString NomRef;    // key of the table in saved options
    QString Libelle;
    TImportExportClass VWTable = nullptr;
    TListeViewImportExportChamps Champs;
    std::vector<TypeViewImportExportChampCategorie> Categories;
    QString NomFic;    // default file name
};

struct TypeViewImportExportChampComplet
{
    QString NomRef;   // the field's path
    QStringList Categories;
    QString NomAffichage;
    int32_t TailleFixe = 0;
};
using TListeViewImportExportChampsComplet = std::vector<TypeViewImportExportChampComplet>;

struct TypeViewImportExportCategorieDuplicable
{
    QString NomRef;
    QStringList Categories;
    uint32_t NombreDuplication = 0;
};

// Display names loaded (empty for a missing resource); with a suffix, the rows "IDRapproch" and
// "NewIDRappr" get a blank and the suffix after their display name.
TListeViewImportExportChamps ConvertirChampsPRS(const std::vector<TypeViewImportExportPRS>& AChamps,
                                                const QString& ASuffixe = QString());
// A copy of AChamps with the rows of AInseres (their names suffixed by ASuffixe) right after the
// row named ANomRef, which must be present.
TListeViewImportExportChamps InsererChampsPRSApres(const TListeViewImportExportChamps& AChamps, const QString& ANomRef,
                                                   const std::vector<TypeViewImportExportPRS>& AInseres,
                                                   const QString& ASuffixe);

// The settings of a source as the import screens show them.
class TViewImportSource : public TObject
{
    VW_CLASS(TViewImportSource, TObject)
public:
    TViewImportSource();
    ~TViewImportSource() override;

    virtual int32_t GetNbChampsSources() const;
    virtual QString GetChampSource(int32_t APosition) const;
    // Without regard to case; -1 when absent.
    virtual int32_t IndexDuChamp(const QString& ANom) const;

    TSourceImport* Source() const { return FSource.get(); }
    // The view owns its source; the previous one is freed.
    void SetSource(std::unique_ptr<TSourceImport> ASource);
    int32_t NombreLignesASimuler() const { return FNombreLignesASimuler; }
    void SetNombreLignesASimuler(int32_t AValeur) { FNombreLignesASimuler = AValeur; }
    bool MasquerChampsIgnores() const { return FMasquerChampsIgnores; }
    void SetMasquerChampsIgnores(bool AValeur) { FMasquerChampsIgnores = AValeur; }
    bool AvecEntete() const { return FAvecEntete; }
    void SetAvecEntete(bool AValeur) { FAvecEntete = AValeur; }
    int32_t NePasImporterXPremieresLignes() const { return FNePasImporterXPremieresLignes; }
    void SetNePasImporterXPremieresLignes(int32_t AValeur) { FNePasImporterXPremieresLignes = AValeur; }

protected:
    int32_t FNombreLignesASimuler = 10;
    bool FMasquerChampsIgnores = false;
    bool FAvecEntete = false;
    int32_t FNePasImporterXPremieresLignes = 0;
    std::unique_ptr<TSourceImport> FSource;
};

// The rows of one table's fields, and the choice of an export.
class TViewImportExportTable : public TObject
{
    VW_CLASS(TViewImportExportTable, TObject)
public:
    TViewImportExportTable(TBaseXiAvecSession* ABase, const QString& ANomRef, const QString& ALibelle,
                           TImportExportClass AClasse, const TListeViewImportExportChamps& AChamps,
                           const std::vector<TypeViewImportExportChampCategorie>& ACategories,
                           const TypeContexteImportExport& AContexte, const TImportExport::TypeServices& AServices);
    ~TViewImportExportTable() override;

    int32_t GetNombreChamps() const { return int32_t(FChampsDisponibles.size()); }
    QString GetNomChampParPosition(int32_t APosition) const;
    int32_t GetPositionChampParNom(const QString& ANom) const;
    QString GetLibelleChampParNom(const QString& ANom, bool AAvecCategories = false) const;
    QString GetLibelleChampParPosition(int32_t APosition, bool AAvecCategories = false) const;
    QStringList GetCategorieChampParNom(const QString& ANom) const;
    QStringList GetCategoriesChampParPosition(int32_t APosition) const;

    void SetChoixTous(bool ATous);
    void SetChoixTousSauf(const QStringList& ASauf);
    void SetExportChampParPosition(int32_t APosition);
    void SetExportChampParNom(const QString& ANom);
    int32_t GetNombreChampsAExporter() const { return int32_t(FChampsAExporter.size()); }
    int32_t GetPositionExportParNom(const QString& ANom) const { return int32_t(FChampsAExporter.indexOf(ANom)); }
    const QStringList& ChampsAExporter() const { return FChampsAExporter; }
    void Exchange(int32_t APosition1, int32_t APosition2);
    virtual TCorrespondanceExport* CreerCorrespondanceExport();
    bool MemoriserOrdreDesChamps() const;

    bool AvecDuplicationCategorie() const { return !FListeCategoriesDuplicables.empty(); }
    // The position of the duplicable entry with the same categories; -1 when none.
    int32_t EstCategorieDuplicable(const QStringList& ACategories) const;
    void DupliquerCategorieParPosition(int32_t APosition);
    const std::vector<TypeViewImportExportCategorieDuplicable>& ListeCategoriesDuplicables() const
    {
        return FListeCategoriesDuplicables;
    }

    const QString& NomRef() const { return FNomRef; }
    const QString& Libelle() const { return FLibelle; }
    const TListeViewImportExportChampsComplet& ListeViewChamps() const { return FListeViewChamps; }
    const QStringList& ListeChamps() const { return FChampsDisponibles; }
    TImportExport* Table() const { return FTable.get(); }
    const QString& NomFichier() const { return FNomFichier; }
    void SetNomFichier(const QString& AValeur) { FNomFichier = AValeur; }

private:
    int32_t IndiceLigne(const QString& APath) const;
    const TypeViewImportExportChamp* Description(const QString& ANom) const;
    void DonnerCategories(TChampImportExport* AChamp, QStringList& ACategories);
    void EnregistrerDuplicable(TChampImportExport* AChamp, const QStringList& ACategories);

    TBaseXiAvecSession* FBase;
    QString FNomFichier;
    std::unique_ptr<TImportExport, FreeObjectDeleter> FTable;
    QString FNomRef;
    QString FLibelle;
    TListeViewImportExportChamps FDescriptions;
    TListeViewImportExportChampsComplet FListeViewChamps;
    std::vector<TypeViewImportExportCategorieDuplicable> FListeCategoriesDuplicables;
    QStringList FChampsDisponibles;
    QStringList FChampsAExporter;
};

// The tables a screen offers, and the view of the active one.
class TViewImportExportBase : public TObject
{
    VW_CLASS(TViewImportExportBase, TObject)
public:
    TViewImportExportBase(TBaseXiAvecSession* ABase, const TypeContexteImportExport& AContexte,
                          const TImportExport::TypeServices& AServices);
    ~TViewImportExportBase() override;
    // DeclarerTables (NewObject runs it).
    void AfterConstruction() override;

    virtual void DeclarerTables() = 0;
    // A position outside the list is ignored.
    virtual void SetTableActive(int32_t APosition);

    void DeclarerTable(const QString& ANomRef, const QString& ALibelle, TImportExportClass AClasse,
                       const TListeViewImportExportChamps& AChamps, const QString& ANomFic);
    int32_t GetNombreTables() const { return int32_t(FListeDescTable.size()); }
    QString GetLibelleTableParPosition(int32_t APosition) const;
    QString GetNomFichierTableCourante() const;
    QString GetNomRefTableCourante() const;

    TImportExport* Table() const { return FViewTable ? FViewTable->Table() : nullptr; }
    TViewImportExportTable* ViewTable() const { return FViewTable.get(); }
    int32_t PositionCourante() const { return FPositionCourante; }

protected:
    TBaseXiAvecSession* FBase;
    TypeContexteImportExport FContexte;
    int32_t FPositionCourante = -1;
    std::vector<TypeDescriptionTable> FListeDescTable;
    TImportExport::TypeServices FHashMapInterfaces;
    std::unique_ptr<TViewImportExportTable, FreeObjectDeleter> FViewTable;
};

class TViewImportBase : public TViewImportExportBase
{
    VW_CLASS(TViewImportBase, TViewImportExportBase)
public:
    using inherited::inherited;

    virtual void LireOptions(const TProprietes& AProprietes, TCorrespondanceImport* ACorrespondance);
    virtual bool ExisteOptions(const TProprietes& AProprietes) const;
    // Requires an active table.
    virtual void EcrireOptions(TProprietes& AProprietes, const TCorrespondanceImport* ACorrespondance);
};

class TViewExportBase : public TViewImportExportBase
{
    VW_CLASS(TViewExportBase, TViewImportExportBase)
public:
    using inherited::inherited;

    virtual void SetNombreDeLignes(bool ATout);
    virtual TCorrespondanceExport* CreerCorrespondanceExport();
    virtual void LireOptions(const TProprietes& AProprietes);
    virtual void EcrireOptions(TProprietes& AProprietes);

    bool FormatTableVide() const { return FFormatTableVide; }
    void SetFormatTableVide(bool AValeur) { FFormatTableVide = AValeur; }

protected:
    bool FFormatTableVide = false;
};

VW_ENUM(TypeCibleExport, uint8_t, tceTexteLongueurFixe, tceTexteAvecSeparateur, tceCSV, tceDBASE, tceXML, tceClipboard,
        tceSimulation);

// The options of an export file.
class TViewExportCible : public TObject
{
    VW_CLASS(TViewExportCible, TObject)
public:
    virtual QString GetExtensionCible() const;
    virtual TypeDefinitionsFiltre GetFiltreCible() const;
    virtual void LireOptions(const TProprietes& AProprietes);
    virtual void EcrireOptions(TProprietes& AProprietes) const;

    QChar Separateur() const { return FSeparateur; }
    void SetSeparateur(QChar AValeur) { FSeparateur = AValeur; }
    bool AvecEntete() const { return FAvecEntete; }
    void SetAvecEntete(bool AValeur) { FAvecEntete = AValeur; }
    TypeCibleExport FormatExport() const { return FTypeCible; }
    void SetFormatExport(TypeCibleExport AValeur) { FTypeCible = AValeur; }
    TypeEncodageFichier Encodage() const { return FEncodage; }
    void SetEncodage(TypeEncodageFichier AValeur) { FEncodage = AValeur; }

protected:
    QChar FSeparateur = u'\t';
    bool FAvecEntete = true;
    TypeCibleExport FTypeCible = TypeCibleExport::tceTexteAvecSeparateur;
    TypeEncodageFichier FEncodage = TypeEncodageFichier::TEF_Unicode;
};

// Reading a saved option: a value of another kind than expected (a hand-edited or foreign file)
// counts as absent.
int32_t LireEntierOption(const TProprietes& AProprietes, const QString& ACle, int32_t ADefaut);
bool LireBooleenOption(const TProprietes& AProprietes, const QString& ACle, bool ADefaut);
QString LireTexteOption(const TProprietes& AProprietes, const QString& ACle, const QString& ADefaut);
// A nested tree of saved options: empty (and not one) when absent or of another kind.
TProprietes LireEnsembleOption(const TProprietes& AProprietes, const QString& ACle);
bool EstEnsembleOption(const TProprietes& AProprietes, const QString& ACle);
