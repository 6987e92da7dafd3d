#pragma once
// A support request sent through the maker's support service: addresses, customer, product,
// subject, body and attachments (files on disk or copied streams), and its JSON form once the
// attachments have been uploaded.
#include "core/Stream.h"
#include "network/JSONUtilitaire.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class TPieceJointeAssistance
{
public:
    static std::unique_ptr<TPieceJointeAssistance> CreerPieceJointeAvecChemin(const QString& ACheminFichier);
    // Takes AFlux over.
    static std::unique_ptr<TPieceJointeAssistance> CreerPieceJointeAvecFlux(const QString& ANom, std::unique_ptr<TStream> AFlux);

    // Opens the file read-only on first use; positioned at 0. Raises the file's error.
    TStream& GetFluxFichier();
    // 64 bits: attachments of several GiB are summed and cut without wrapping. Raises for a
    // missing or unreadable file.
    int64_t GetTaille();
    void LibererFlux() { FFluxFichier.reset(); }
    void SetIdentifiant(const QString& AIdentifiant) { FIdentifiant = AIdentifiant; }
    // "Nom" then "Identifiant"; nothing before the service gave an identifier.
    std::optional<TJsonValeur> GetJSONValue() const;

    QString FNomFichier;
    QString FIdentifiant;
    QString FCheminFichier;
    std::unique_ptr<TStream> FFluxFichier;
};

class TMailAssistance
{
public:
    // The attachment's size is read first: a missing file raises and nothing is added. A name
    // already present keeps the first attachment (and its size) only.
    void AjouterFichier(const QString& ACheminFichier);
    // Copies the whole of AStream from its beginning; the caller keeps AStream.
    void AjouterFlux(const QString& ANom, TStream& AStream);
    // Members in the service's order; "PiecesJointes" only with uploaded attachments.
    TJsonValeur GetJSONValue() const;

    int64_t TailleTotale() const { return FTailleTotale; }
    // By file name, compared case-sensitively.
    std::map<QString, std::unique_ptr<TPieceJointeAssistance>>& ListePJ() { return FListePJ; }

    QString FSujet;
    QString FProduit;
    QString FClientId;
    QString FExpediteur;
    QString FDestinataire;
    QString FDescription;

private:
    void Ajouter(std::unique_ptr<TPieceJointeAssistance> APiece);

    int64_t FTailleTotale = 0;
    std::map<QString, std::unique_ptr<TPieceJointeAssistance>> FListePJ;
};
