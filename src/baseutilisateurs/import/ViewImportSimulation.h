#pragma once
// The dry run of an import: before anything is written, every line read from the source becomes
// a row of cells (one per source column, plus one for the whole line), each with the value read,
// the solution the import would apply and a message. The view also holds and saves the source
// settings of the import screens and creates their text and clipboard sources.
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "baseutilisateurs/import/SourceImportTxt.h"
#include "baseutilisateurs/import/ViewImportExport.h"
#include "sessions/types/TypesDomaine.h"
#include <QHash>
#include <memory>
#include <vector>

class TStream;

// The settings of a text or clipboard source.
class TViewSourceImportTxt : public TViewImportSource
{
    VW_CLASS(TViewSourceImportTxt, TViewImportSource)
public:
    TViewSourceImportTxt();

    TSourceImportTxt* SourceTxt() const { return dynamic_cast<TSourceImportTxt*>(FSource.get()); }
    QChar SeparateurChamps() const { return FSeparateurChamps; }
    void SetSeparateurChamps(QChar AValeur) { FSeparateurChamps = AValeur; }

    // A new view's separator, and the one a saved format without any gives (a tab).
    static constexpr char16_t SeparateurNouvelleVue = u';';
    static constexpr char16_t SeparateurParDefaut = u'\t';

private:
    QChar FSeparateurChamps = SeparateurNouvelleVue;
};

struct TypeInfosVisualisationCellule
{
    QString Valeur;
    TypeSolutionErreurImportation Solution = TypeSolutionErreurImportation::SEI_OK;
    QString StrMessage;
};

// One row of the grid: cell 0 is the whole line, cell i + 1 the i-th column.
// A dry run keeps every line of the file: the values share one text per row and the messages,
// rare, are kept apart, so that a row costs little more than its text.
class TInfosVisualisationLigne
{
public:
    explicit TInfosVisualisationLigne(int32_t ANbCellules);

    int32_t NbCellules() const { return int32_t(FCellules.size()); }
    // Positions outside the row are ignored (setters) or give an empty cell (getters).
    void SetInfosAt(int32_t APosition, const TypeInfosVisualisationCellule& AInfos);
    void UpdateInfosAt(int32_t APosition, TypeSolutionErreurImportation ASolution, const QString& AMessage);
    TypeSolutionErreurImportation GetSolutionAt(int32_t APosition) const;
    QString GetMessageAt(int32_t APosition) const;
    QString GetValeurAt(int32_t APosition) const;
    // Room for the values' text about to be set, so that the row's text is allocated once.
    void ReserverTexte(qsizetype ALongueur) { FTexte.reserve(ALongueur); }

private:
    struct TypeCellule
    {
        int32_t Debut = 0;
        int32_t Longueur = 0;
        TypeSolutionErreurImportation Solution = TypeSolutionErreurImportation::SEI_OK;
    };
    void SetMessage(int32_t APosition, const QString& AMessage);

    QString FTexte;
    std::vector<TypeCellule> FCellules;
    std::vector<std::pair<int32_t, QString>> FMessages;   // only the cells that have one
};

class TViewImportSimulation : public TObject
{
    VW_CLASS(TViewImportSimulation, TObject)
public:
    explicit TViewImportSimulation(TypeSourceImport ATypeSource);
    ~TViewImportSimulation() override;

    // Creates the source of the current settings; in a dry run it reads NombreLignesASimuler lines
    // after the first (all with -1).
    virtual void InitSourceImport(bool AEnSimulation);
    // The "GENERAL" node of a saved format.
    virtual void LireOptions(const TProprietes& ANoeud);
    virtual void EcrireOptions(TProprietes& ANoeud);
    // The settings the source keeps per table (none for text sources).
    virtual void LireOptionsTable(const TProprietes& AProprietes, const QString& ANomTable);
    virtual void EcrireOptionsTable(TProprietes& AProprietes, const QString& ANomTable);
    // ANumeroTuple: the row's position (the engine's own codes 21, 31 and 32 give the tuple
    // number from 1).
    virtual void HandlerErreurImportSimulation(TypeCodeValidationImportExport ACode, TObject* ASender,
                                               const EExceptionImportExport* AExcept, int32_t ANumeroTuple,
                                               const QStringList& AListeChamps);
    virtual void HandlerErreurImportCorrespondance(TypeCodeValidationImportExport ACode, TObject* ASender,
                                                   const EExceptionImportExport* AExcept, int32_t ANumeroTuple,
                                                   const QStringList& AListeChamps);
    TypeHandlerImportExport HandlerSimulation();
    TypeHandlerImportExport HandlerCorrespondance();

    // The stream stays the caller's.
    void SetFichier(TStream* AStream, const QString& ANomFichier);
    QString GetExtensionSource() const;
    TypeDefinitionsFiltre GetFiltreSource(const QString& AExtensionPref = QString()) const;
    void InitSimulation(TCorrespondanceImport* ACorres);
    // A whole dry run of AImport with ACorres over the current source: nothing is written.
    // Returns the number of valid lines.
    int32_t Simuler(TImport* AImport, TCorrespondanceImport* ACorres, IProgression* AProgression = nullptr);

    int32_t GetNbLignes() const { return int32_t(FListInfosVisualisation.size()); }
    // ARow from 1. A problem of the whole line hides those of its cells.
    void GetInfosChamp(const QString& AChampSource, int32_t ARow, QString& AValeur, TypeSolutionErreurImportation& ASolution,
                       QString& AMessage) const;
    // ARow from 0; an empty column addresses the whole line.
    void SetInfosChamp(const QString& AChampSource, int32_t ARow, TypeSolutionErreurImportation ASolution,
                       const QString& AMessage);
    const TInfosVisualisationLigne* Ligne(int32_t APosition) const;

    // A text kept enciphered by the format options' cipher; empty when absent or unreadable.
    QString LireProprieteChiffree(const TProprietes& AProprietes, const QString& ACle) const;
    void EcrireProprieteChiffree(TProprietes& AProprietes, const QString& ACle, const QString& AValeur) const;

    TypeSourceImport TypeSource() const { return FTypeSource; }
    // Between the two text kinds only (a file, the clipboard): their settings are the same.
    void SetTypeSource(TypeSourceImport AValeur);
    TViewImportSource* ViewSource() const { return FViewSource.get(); }
    TViewSourceImportTxt* ViewSourceTxt() const { return dynamic_cast<TViewSourceImportTxt*>(FViewSource.get()); }
    TOptionsFormatImportExport* OptionsFormat() const { return FOptionsFormat.get(); }
    void SetOptionsFormat(std::unique_ptr<TOptionsFormatImportExport, FreeObjectDeleter> AOptions);
    TViewImportExportTable* ViewTable() const { return FViewTable; }
    void SetViewTable(TViewImportExportTable* AViewTable) { FViewTable = AViewTable; }
    TCorrespondanceImport* Correspondance() const { return FCorrespondance; }
    const QString& NomFichier() const { return FNomFichier; }
    int32_t NbChampsObligatoiresManquants() const { return FNbChampsObligatoiresManquants; }
    bool ErreursCorrespondance() const { return FErreursCorrespondance; }
    const QString& MsgErreurCorrespondance() const { return FMsgErreurCorrespondance; }

protected:
    friend class TImportSimulation;

    // The first row of data: after the header lines when there are some.
    int32_t PremiereLigneDonnees() const;
    QString LibelleChamp(const TChampImportExport* AChamp) const;
    QString LibelleParPath(const QString& APath) const;
    QString DescriptionChampManquant(const TChampImportExport* AChamp) const;
    QString DescriptionFils(const TChampImportExport* AChamp) const;
    // The cell of the sender's source column; 0 (the whole line) when it has none.
    int32_t CelluleDe(const TObject* ASender) const;
    QList<int32_t> CellulesDe(const TObject* ASender) const;
    int32_t CelluleDeColonne(const QString& AColonne) const;
    void MettreAJour(int32_t ARow, int32_t ACellule, TypeSolutionErreurImportation ASolution, const QString& AMessage);
    void InterpreterException(const TObject* ASender, const EExceptionImportExport* AExcept, int32_t ARow);

    TypeSourceImport FTypeSource;
    std::unique_ptr<TViewImportSource, FreeObjectDeleter> FViewSource;
    std::unique_ptr<TOptionsFormatImportExport, FreeObjectDeleter> FOptionsFormat;
    TStream* FStream = nullptr;
    QString FNomFichier;
    TCorrespondanceImport* FCorrespondance = nullptr;
    TViewImportExportTable* FViewTable = nullptr;
    std::vector<TInfosVisualisationLigne> FListInfosVisualisation;
    QHash<QString, uint32_t> FOrdreInfos;
    bool FAvecOrdreInfos = false;
    int32_t FNbChampsObligatoiresManquants = 0;
    bool FErreursCorrespondance = false;
    QString FMsgErreurCorrespondance;
};

// The import that runs a dry run: each source column feeds a plain text field, and the real
// fields are tried by hand on those texts, each problem turned into a cell.
class TImportSimulation : public TImport
{
    VW_CLASS(TImportSimulation, TImport)
public:
    TImportSimulation(TImport* AImportASimuler, TCorrespondanceImport* ACorrespondance,
                      const TypeContexteImportExport& AContexte);
    ~TImportSimulation() override;

    void DeclarerChamps() override;
    void ValiderEtTransfererImport(const TypeHandlerImportExport& AHandler, TCorrespondanceImport* ACorrespondance) override;
    void InitialiserImport(TCorrespondanceImport* ACorrespondance) override;
    void FinaliserImport() override;
    bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport* ACorresp, const TypeHandlerImportExport& AHandler) override;

    // The number of valid lines.
    int32_t LancerImportSimulation(TSourceImport* ASource, TViewImportSimulation* AViewSource,
                                   const TypeHandlerImportExport& AHandlerErreur);

private:
    TImport* FImportASimuler;
    TCorrespondanceImport* FCorrespondance;
    std::unique_ptr<TCorrespondanceImport> FCorrespondanceSimu;
    TViewImportSimulation* FViewSimulation = nullptr;
    TOptionsFormatImportExport* FOptions = nullptr;
    // the real field of each simulated one, found once a run (the mapping does not change during it)
    std::vector<TChampImport*> FReels;
    bool FReelsConnus = false;
};
