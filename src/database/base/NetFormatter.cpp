/*
 * Finds which formatter class can read a base file and asks it for the version the header
 * declares. A file is opened by name if need be, its first two bytes and its extension are offered
 * to the declared reading classes, and the class retained builds a short-lived formatter over the
 * same stream to read the header. The probing puts the stream position back, so a caller can go on
 * reading from where it was. Failures come back as negative codes.
 */
#include "database/base/NetFormatter.h"
#include <QFileInfo>

namespace {

// Also switches the file's own formatter to the class's encoding, so that both formatters working
// on the one stream agree on the text. Null when there is no file or it has no network file in
// place.
TStream* FluxDuFichier(IFichierNetBase* AFichier, QStringConverter::Encoding AEncodage)
{
    TFichierReseau* f = AFichier ? AFichier->GetFichierReseau() : nullptr;
    if (!f) return nullptr;
    f->GetFormateur()->SetEncodage(AEncodage);
    return f->GetFlux();
}

} // namespace

// ---- TNetFormatter

TNetFormatter::TNetFormatter(TypeClasseNetFormatter AClasse, IFichierNetBase* AFichier,
                             IGestionChiffrementAsymSecretChiffrementSymetrique* AFournisseurSecret)
    : inherited(AClasse->GetEncodageFichier(), FluxDuFichier(AFichier, AClasse->GetEncodageFichier()), false),
      FClasse(AClasse), FFichier(AFichier), FFournisseurSecret(AFournisseurSecret)
{
}

// FFichier keeps its null default here: a formatter built this way has a stream but no file or
// base behind it.
TNetFormatter::TNetFormatter(TypeClasseNetFormatter AClasse, IFormatter* AFormateur,
                             IGestionChiffrementAsymSecretChiffrementSymetrique* AFournisseurSecret)
    : inherited(AFormateur->GetEncodage(), AFormateur->GetFlux(), false), FClasse(AClasse),
      FFournisseurSecret(AFournisseurSecret)
{
}

// ---- TListeNetFormatterClass

TListeNetFormatterClass::TListeNetFormatterClass(IGestionChiffrementAsymSecretChiffrementSymetrique* AFournisseurSecret)
    : inherited(true), FournisseurSecret(AFournisseurSecret)
{
}

// DeclarerFormatters is pure virtual, so the constructor cannot call it: the product's override is
// reachable only once the object is fully built.
void TListeNetFormatterClass::AfterConstruction()
{
    inherited::AfterConstruction();
    DeclarerFormatters();
}

TypeClasseNetFormatter TListeNetFormatterClass::FormatterPourFichier(IFichierNetBase* AFichier)
{
    TFichierReseau* f = AFichier ? AFichier->GetFichierReseau() : nullptr;
    if (!f) return nullptr;
    return ChoisirFormatter(f->GetFormateur(), AFichier->GetExtension());
}

TypeClasseNetFormatter TListeNetFormatterClass::ChoisirFormatter(IFormatter* AFormateur, const QString& AExtension)
{
    // Stays 0 for a missing or too short stream. The classes are still asked, since one may decide
    // on the extension alone.
    uint16_t signature = 0;
    TStream* flux = AFormateur ? AFormateur->GetFlux() : nullptr;
    if (flux && flux->GetSize() >= 2) {
        const int64_t position = flux->GetPosition();
        flux->SetPosition(0);
        if (flux->Read(&signature, 2) != 2) signature = 0;
        flux->SetPosition(position);
    }
    // The first class that accepts wins, so the order of ClassesLecture settles any overlap.
    for (TypeClasseNetFormatter c : ClassesLecture)
        if (c->SignatureValide(signature, AExtension, AFormateur)) return c;
    return nullptr;
}

int32_t TListeNetFormatterClass::LireVersion(uint8_t AMode, IFormatter* AFormateur, const QString& AExtension,
                                             TypeClasseNetFormatter& AClasse, TypeVersion& AVersion,
                                             TypeProduitVelloriaWorks& AProduitAttendu,
                                             RefPtr<IGestionSecretChiffrementSymetrique>& AGestionSecret)
{
    AClasse = nullptr;
    AVersion = {};
    AGestionSecret = nullptr;
    AClasse = ChoisirFormatter(AFormateur, AExtension);
    if (!AClasse) return -1;
    TStream* flux = AFormateur->GetFlux();
    const int64_t position = flux->GetPosition();
    int32_t r = -1;
    try {
        std::unique_ptr<TNetFormatter, FreeObjectDeleter> f(AClasse->CreerSur(AFormateur, FournisseurSecret.Get()));
        r = f->LireInfosEntete(AMode, AVersion, AProduitAttendu, AGestionSecret);
    } catch (...) {
        r = -1;
    }
    // Reached after an exception too, which the catch above turned into -1.
    flux->SetPosition(position);
    // A header read with success still needs a major number: 0.9 or an empty version gives -1,
    // while 1.0 keeps 1. Other codes, such as -5, pass unchanged.
    if (r == 1 && (AVersion.EstVide() || AVersion.Numeros.first() == 0)) r = -1;
    return r;
}

// Adds two codes to those of LireVersion: -3 when the file does not exist, -2 when opening it or
// choosing the class raises.
int32_t TListeNetFormatterClass::LireVersionFichier(uint8_t AMode, const QString& ANomFichier, TypeClasseNetFormatter& AClasse,
                                                    TypeVersion& AVersion, TypeProduitVelloriaWorks& AProduitAttendu,
                                                    RefPtr<IGestionSecretChiffrementSymetrique>& AGestionSecret)
{
    AClasse = nullptr;
    AVersion = {};
    AGestionSecret = nullptr;
    if (!QFileInfo::exists(ANomFichier)) return -3;
    try {
        // read-only, others may read and write
        std::unique_ptr<TFichierReseau, FreeObjectDeleter> f(TFichierReseau::CreateFichier(ANomFichier, 1, false, false, false));
        const QString nom = QFileInfo(ANomFichier).fileName();
        const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
        // The extension keeps its dot: "a.b.xyz" gives ".xyz", and a name without a dot gives an
        // empty string.
        return LireVersion(AMode, f->GetFormateur(), point >= 0 ? nom.mid(point) : QString(), AClasse, AVersion,
                           AProduitAttendu, AGestionSecret);
    } catch (...) {
        return -2;
    }
}
