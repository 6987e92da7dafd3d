#include "printing/ListeDocuments.h"
#include "core/ResourceString.h"
#include "core/text/UtilitairesChaines.h"

#include <algorithm>

VW_RESOURCESTRING(SDocumentSansNom, "DocumentSansNom");

bool TDocument::AjouterPage(int32_t ANumeroPage, TPrinterOrientation AOrientation)
{
    return FPages.Add(TPage::Create(ANumeroPage, AOrientation));
}

QString TDocument::NomEnAscii() const
{
    return NomFichierAscii(Nom);
}

TListeDocuments::TListeDocuments() : FDocumentUnique(std::make_unique<TDocument>()) {}

TListeDocuments::~TListeDocuments()
{
    Clear();
}

void TListeDocuments::Clear()
{
    FListeDocuments.clear();
    FDocumentUnique->ViderPages();
    FNumeroPremierePage = 0;
    FNumeroDernierePage = 0;
}

TDocument* TListeDocuments::TrouverOuCreerDocument(const QString& ANom)
{
    for (const auto& d : FListeDocuments)
        if (d->Nom == ANom) return d.get();
    FListeDocuments.push_back(std::make_unique<TDocument>());
    FListeDocuments.back()->Nom = ANom;
    return FListeDocuments.back().get();
}

bool TListeDocuments::AjouterPage(const QString& ANom, int32_t ANumeroPage, TPrinterOrientation AOrientation,
                                  bool AAvecCadreAdresse, const TypeListeDestinatairesImpressionCourrier& ADestinataires)
{
    if (FNumeroPremierePage == 0) FNumeroPremierePage = 1;
    qsizetype d = 0, f = ANom.size();
    while (d < f && ANom[d].unicode() <= u' ') ++d;
    while (f > d && ANom[f - 1].unicode() <= u' ') --f;
    QString nom = ANom.mid(d, f - d);
    if (nom.isEmpty()) nom = LoadResString(SDocumentSansNom);
    const TPage page = TPage::Create(ANumeroPage, AOrientation);
    for (const auto& doc : FListeDocuments)
        if (doc->Pages().Contains(page)) return false;
    TDocument* doc = TrouverOuCreerDocument(nom);
    const bool r = doc->AjouterPage(ANumeroPage, AOrientation);
    doc->Destinataires = ADestinataires;
    doc->AvecCadreAdresse = AAvecCadreAdresse;
    FDocumentUnique->AjouterPage(ANumeroPage, AOrientation);
    FNumeroDernierePage = std::max(FNumeroDernierePage, ANumeroPage);
    return r;
}

int32_t TListeDocuments::Borner(int32_t AValeur) const
{
    const int32_t total = NombrePagesTotal();
    if (AValeur > total) AValeur = total;
    if (AValeur <= 0) AValeur = std::min(1, total);
    return AValeur;
}

void TListeDocuments::SetPremierePage(int32_t AValeur)
{
    FNumeroPremierePage = Borner(AValeur);
    if (FNumeroDernierePage < FNumeroPremierePage) FNumeroDernierePage = FNumeroPremierePage;
}

void TListeDocuments::SetDernierePage(int32_t AValeur)
{
    FNumeroDernierePage = Borner(AValeur);
    if (FNumeroPremierePage > FNumeroDernierePage) FNumeroPremierePage = FNumeroDernierePage;
}

int32_t TListeDocuments::NombrePagesTotal() const
{
    int32_t n = 0;
    for (const auto& d : FListeDocuments) n += d->Pages().Count();
    return n;
}

int32_t TListeDocuments::NombrePagesDocumentCourant() const
{
    return FListeDocuments.empty() ? 0 : FListeDocuments.back()->Pages().Count();
}

TDocument* TListeDocuments::GetValeur(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= Count()) return nullptr;
    return FListeDocuments[size_t(AIndex)].get();
}
