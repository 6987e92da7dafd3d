#include "configuration/MailAssistance.h"

#include "core/Format.h"

#include <QFileInfo>
#include <vector>

namespace {

constexpr int64_t TailleTamponCopie = 1048576;

} // namespace

std::unique_ptr<TPieceJointeAssistance> TPieceJointeAssistance::CreerPieceJointeAvecChemin(const QString& ACheminFichier)
{
    auto piece = std::make_unique<TPieceJointeAssistance>();
    piece->FCheminFichier = ACheminFichier;
    piece->FNomFichier = QFileInfo(ACheminFichier).fileName();
    return piece;
}

std::unique_ptr<TPieceJointeAssistance> TPieceJointeAssistance::CreerPieceJointeAvecFlux(const QString& ANom,
                                                                                         std::unique_ptr<TStream> AFlux)
{
    auto piece = std::make_unique<TPieceJointeAssistance>();
    piece->FNomFichier = ANom;
    piece->FFluxFichier = std::move(AFlux);
    return piece;
}

TStream& TPieceJointeAssistance::GetFluxFichier()
{
    if (!FFluxFichier) FFluxFichier = std::make_unique<TFileStream>(FCheminFichier, ModesFichier::fmOpenRead);
    FFluxFichier->SetPosition(0);
    return *FFluxFichier;
}

int64_t TPieceJointeAssistance::GetTaille()
{
    if (FFluxFichier) return FFluxFichier->GetSize();
    const QFileInfo info(FCheminFichier);
    if (!info.exists() || !info.isFile() || !info.isReadable())
        throw EFOpenError(Format(QStringLiteral("Impossible d'ouvrir le fichier \"%s\". %s"), FCheminFichier,
                                 QStringLiteral("Fichier introuvable ou illisible.")));
    return info.size();
}

std::optional<TJsonValeur> TPieceJointeAssistance::GetJSONValue() const
{
    if (FIdentifiant.isEmpty()) return std::nullopt;
    TJsonValeur o = TJsonValeur::object();
    TJSONUtilitaire::SetString(o, QStringLiteral("Nom"), FNomFichier);
    TJSONUtilitaire::SetString(o, QStringLiteral("Identifiant"), FIdentifiant);
    return o;
}

void TMailAssistance::Ajouter(std::unique_ptr<TPieceJointeAssistance> APiece)
{
    // the size first: an attachment that cannot be read is not kept half-added
    const int64_t taille = APiece->GetTaille();
    const QString nom = APiece->FNomFichier;
    if (FListePJ.count(nom)) return;
    FListePJ.emplace(nom, std::move(APiece));
    FTailleTotale += taille;
}

void TMailAssistance::AjouterFichier(const QString& ACheminFichier)
{
    Ajouter(TPieceJointeAssistance::CreerPieceJointeAvecChemin(ACheminFichier));
}

void TMailAssistance::AjouterFlux(const QString& ANom, TStream& AStream)
{
    auto copie = std::make_unique<TMemoryStream>();
    AStream.SetPosition(0);
    std::vector<char> tampon(static_cast<size_t>(TailleTamponCopie));
    for (;;) {
        const int64_t lus = AStream.Read(tampon.data(), TailleTamponCopie);
        if (lus <= 0) break;
        copie->WriteBuffer(tampon.data(), lus);
    }
    Ajouter(TPieceJointeAssistance::CreerPieceJointeAvecFlux(ANom, std::move(copie)));
}

TJsonValeur TMailAssistance::GetJSONValue() const
{
    TJsonValeur o = TJsonValeur::object();
    TJSONUtilitaire::SetString(o, QStringLiteral("AdresseExpediteur"), FExpediteur);
    TJSONUtilitaire::SetString(o, QStringLiteral("AdresseDestinataire"), FDestinataire);
    TJSONUtilitaire::SetString(o, QStringLiteral("ClientId"), FClientId);
    TJSONUtilitaire::SetString(o, QStringLiteral("NomProduit"), FProduit);
    TJSONUtilitaire::SetString(o, QStringLiteral("Sujet"), FSujet);
    TJSONUtilitaire::SetString(o, QStringLiteral("Corps"), FDescription);
    TJsonValeur pieces = TJsonValeur::array();
    for (const auto& [nom, piece] : FListePJ)
        if (std::optional<TJsonValeur> p = piece->GetJSONValue()) pieces.push_back(std::move(*p));
    if (!pieces.empty()) TJSONUtilitaire::AjouterTableau(o, QStringLiteral("PiecesJointes"), std::move(pieces));
    return o;
}
