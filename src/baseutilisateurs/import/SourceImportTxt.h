#pragma once
// The sources that turn a delimited text into tuples: a stream (a text file the administrator
// chose) and the clipboard (a range copied from a spreadsheet). Columns are named by their
// position from 1 ("1", "2", ...), their number taken from the first line read.
#include "baseutilisateurs/import/ImportExport.h"
#include <algorithm>
#include <functional>
#include <memory>

class TEncoding;
class TStream;
class TMemoryStream;
class TTextStreamReader;

class TSourceImportTxt : public TSourceImport
{
    VW_CLASS(TSourceImportTxt, TSourceImport)
public:
    // The stream stays the caller's; without AEncodingSiPasBOM a text without a byte-order mark
    // is read in the ANSI code page. The lines are counted here.
    TSourceImportTxt(TStream* AStream, QChar ASeparateurChamps, int32_t ANbLignesIgnorees,
                     TOptionsFormatImportExport* AOptionsFormat, TEncoding* AEncodingSiPasBOM = nullptr);
    ~TSourceImportTxt() override;

    void InitialiserSource() override;
    bool ProchainTupleImport() override;
    void ImporterTuple(TCorrespondanceImport* ACorrespondance) override;
    void InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance) override;
    void GetEntreeCourante(QStringList& AListe) override;
    int32_t GetNumeroEntreeCourante() const override;

    int32_t GetNbLignes();
    // -1: no limit; otherwise at most NombreTuple + 1 tuples are delivered (the dry run).
    int32_t NombreTuple() const { return FNombreTuple; }
    void SetNombreTuple(int32_t AValeur) { FNombreTuple = AValeur; }
    // The values of the last line read, joined by the separator.
    const QString& StrLigne() const;
    // The dry run shows the header lines as rows: it reads them too.
    int32_t NbLignesIgnorees() const { return FNbLignesIgnorees; }
    void SetNbLignesIgnorees(int32_t AValeur) { FNbLignesIgnorees = std::max(AValeur, 0); }
    // Values past this column are ignored, as those past the correspondence's columns are.
    static constexpr int32_t NbMaxColonnes = 16384;

protected:
    bool ResteUneLigne();
    // The values of the next non-empty line; an empty list at the end of the text.
    QStringList LireLigneSuivante();

    std::unique_ptr<TTextStreamReader> FReader;
    QChar FSeparateurChamps;
    int32_t FNombreTuple = -1;
    int32_t FCompteur = 0;
    QStringList FValeursLigne;
    QString FBlocValeurs;   // their storage, for the next line once no one holds them
    mutable QString FStrLigne;
    mutable bool FStrLigneAJour = true;
    bool FDeterminerNbChampSurPremiereLigne = true;
    int32_t FNbLignesIgnorees;
};

// The clipboard's text, as UTF-16 little-endian bytes in memory.
class TSourceImportClipboard : public TSourceImportTxt
{
    VW_CLASS(TSourceImportClipboard, TSourceImportTxt)
public:
    // Where the clipboard's text comes from: the system clipboard unless a test puts its own.
    using TypeFournisseurTexte = std::function<QString()>;

    TSourceImportClipboard(QChar ASeparateurChamps, int32_t ANbLignesIgnorees, TOptionsFormatImportExport* AOptionsFormat,
                           const TypeFournisseurTexte& AFournisseur = {});
    ~TSourceImportClipboard() override;

private:
    TSourceImportClipboard(QChar ASeparateurChamps, int32_t ANbLignesIgnorees, TOptionsFormatImportExport* AOptionsFormat,
                           std::unique_ptr<TMemoryStream> AMemoire);
    static std::unique_ptr<TMemoryStream> LirePressePapiers(const TypeFournisseurTexte& AFournisseur);

    std::unique_ptr<TMemoryStream> FMemory;
};
