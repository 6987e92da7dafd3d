#pragma once
// The documents of a print run: the pages registered under the name each printable gives, with
// the recipients of the source being printed, one more document that holds every page of the
// run, and the range of pages chosen for output.
#include "core/containers/TypeEnsemble.h"
#include "printing/ConvertisseurUnitesImp.h"
#include "printing/DestinataireImpressionCourrier.h"

#include <QString>
#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

// A page of the run, numbered from 1; equal and ordered by its number alone.
struct TPage
{
    int32_t FNumeroPage = 0;
    TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;

    static TPage Create(int32_t ANumero, TPrinterOrientation AOrientation) { return {ANumero, AOrientation}; }
    friend bool operator==(const TPage& A, const TPage& B) { return A.FNumeroPage == B.FNumeroPage; }
    friend std::strong_ordering operator<=>(const TPage& A, const TPage& B) { return A.FNumeroPage <=> B.FNumeroPage; }
};

using TypeEnsemblePages = TypeEnsemble<TPage>;

class TDocument
{
public:
    QString Nom;
    bool    AvecCadreAdresse = false;   // its pages carry an address frame (letters sent by post)
    TypeListeDestinatairesImpressionCourrier Destinataires;

    const TypeEnsemblePages& Pages() const { return FPages; }
    // False when the document already has that page number.
    bool AjouterPage(int32_t ANumeroPage, TPrinterOrientation AOrientation);
    void ViderPages() { FPages.Clear(); }
    // The name as a file name: ligatures expanded, ASCII only, no ?*,"~/\<>:|.
    QString NomEnAscii() const;

private:
    TypeEnsemblePages FPages;
};

class TListeDocuments
{
public:
    TListeDocuments();
    ~TListeDocuments();
    TListeDocuments(const TListeDocuments&) = delete;
    TListeDocuments& operator=(const TListeDocuments&) = delete;

    int32_t Count() const { return int32_t(FListeDocuments.size()); }
    TDocument* Items(int32_t AIndex) const { return GetValeur(AIndex); }
    TDocument& DocumentUnique() const { return *FDocumentUnique; }
    int32_t NumeroPremierePage() const { return FNumeroPremierePage; }
    int32_t NumeroDernierePage() const { return FNumeroDernierePage; }

    void Clear();
    TDocument* TrouverOuCreerDocument(const QString& ANom);
    // False when a document already holds that page number.
    bool AjouterPage(const QString& ANom, int32_t ANumeroPage, TPrinterOrientation AOrientation, bool AAvecCadreAdresse,
                     const TypeListeDestinatairesImpressionCourrier& ADestinataires);
    // Bounded to 1 .. NombrePagesTotal (0 without pages); the range stays ordered.
    void SetPremierePage(int32_t AValeur);
    void SetDernierePage(int32_t AValeur);
    int32_t NombrePagesTotal() const;
    int32_t NombrePagesDocumentCourant() const;
    // Null outside 0 .. Count - 1.
    TDocument* GetValeur(int32_t AIndex) const;

private:
    int32_t Borner(int32_t AValeur) const;

    std::vector<std::unique_ptr<TDocument>> FListeDocuments;
    std::unique_ptr<TDocument> FDocumentUnique;
    int32_t FNumeroPremierePage = 0;
    int32_t FNumeroDernierePage = 0;
};
