#include "database/base/SqueletteNetFichier.h"
#include "core/Stream.h"
#include "database/base/ConstantesBase.h"
#include "database/base/ExceptionsNet.h"
#include <cstring>

VW_RESOURCESTRING(SIdentifiantBaseTropLong, "Identifiant de base trop long (%d)");

// ---- TypeEnteteNetBase

QByteArray TypeEnteteNetBase::EnOctets() const
{
    return QByteArray(reinterpret_cast<const char*>(this), sizeof(TypeEnteteNetBase));
}

TypeEnteteNetBase TypeEnteteNetBase::DepuisOctets(const QByteArray& AOctets)
{
    TypeEnteteNetBase e;
    std::memcpy(&e, AOctets.constData(), std::min<size_t>(size_t(AOctets.size()), sizeof(e)));
    return e;
}

void TypeEnteteNetBase::SetIdentifiant(const QString& AIdentifiant)
{
    const QByteArray o = AIdentifiant.left(ConstantesBase::LongueurMaxIdentifiantBase).toLatin1();
    std::memset(IdentifiantBase, 0, sizeof(IdentifiantBase));
    IdentifiantBase[0] = uint8_t(o.size());
    std::memcpy(IdentifiantBase + 1, o.constData(), size_t(o.size()));
}

QString TypeEnteteNetBase::GetIdentifiant() const
{
    // the length byte could say 255: never read past the 38 characters
    if (IdentifiantBase[0] > ConstantesBase::LongueurMaxIdentifiantBase)
        throw EExceptionLectureStream(Format(LoadResString(SIdentifiantBaseTropLong), {int32_t(IdentifiantBase[0])}));
    return QString::fromLatin1(reinterpret_cast<const char*>(IdentifiantBase + 1), IdentifiantBase[0]);
}

// ---- TElementSquelette

TElementSquelette::TElementSquelette(const QString& ANom, TypeGenreElementSquelette AGenre, int64_t ADebut,
                                     int64_t ATaille, TStream* AStream, IDecoupeurDonneesBrutes* ADecoupeurDonneesBrutes)
    : FDebut(ADebut), FTaille(ATaille), FNom(ANom), FGenre(AGenre), FDecoupeurDonneesBrutes(ADecoupeurDonneesBrutes)
{
    if (!ADecoupeurDonneesBrutes || !AStream) return;
    const int64_t position = AStream->GetPosition();
    QByteArray octets;
    try {
        AStream->SetPosition(ADebut);
        const int64_t n = std::min<int64_t>(ATaille, AStream->Restant());
        octets.resize(qsizetype(std::max<int64_t>(n, 0)));
        AStream->ReadBuffer(octets.data(), octets.size());
    } catch (...) {
        AStream->SetPosition(position);
        throw;
    }
    AStream->SetPosition(position);
    FModeDecoupage = ADecoupeurDonneesBrutes->GetModeDecoupage(AGenre, ANom);
    FInfosDonneesBrute = ADecoupeurDonneesBrutes->Decouper(AGenre, ANom, ADebut, octets);
    if (FModeDecoupage == TypeModeDecoupage::MD_FonctionInfosClient)
        ADecoupeurDonneesBrutes->CompleterInfosClient(AGenre, ANom, FInfosDonneesBrute);
}

// ---- TSqueletteNetFichier

int32_t TSqueletteNetFichier::GetNombreElements(TypeGenresElementSquelette AGenres) const
{
    if (AGenres.EstVide()) return int32_t(FElementsSquelette.size());
    int32_t n = 0;
    for (const auto& e : FElementsSquelette)
        if (AGenres.Contient(e->FGenre)) ++n;
    return n;
}

// ---- TConstructeurSquelette

TConstructeurSquelette::TConstructeurSquelette(TSqueletteNetFichier* ASquelette, IDecoupeurDonneesBrutes* ADecoupeurDonneesBrutes)
    : FSquelette(ASquelette), FDecoupeurDonneesBrutes(ADecoupeurDonneesBrutes)
{
    if (ADecoupeurDonneesBrutes) FSquelette->FTailleEmpreinte = ADecoupeurDonneesBrutes->GetTailleEmpreinte();
}

void TConstructeurSquelette::GererEnteteFichier(const TypeEnteteNetFichier& AEnteteFichier, bool AGestionEnteteNetBase,
                                                const TypeEnteteNetBase& AEnteteNetBase,
                                                IGestionSecretChiffrementSymetrique* AGestionSecretChiffrement,
                                                TypeProduitVelloriaWorks AProduitEcrivain,
                                                TypeGenreApplicationVelloria ATypeLogicielEcrivain,
                                                TypePaysDistribution APaysDistribution, const TypeVersion& AVersionBase)
{
    FSquelette->FEnteteNetFichier = AEnteteFichier;
    FSquelette->FGestionEnteteNetBase = AGestionEnteteNetBase;
    FSquelette->FEnteteNetBase = AEnteteNetBase;
    FSquelette->FGestionSecretChiffrement = AGestionSecretChiffrement;
    FSquelette->FProduitEcrivain = AProduitEcrivain;
    FSquelette->FTypeLogicielEcrivain = ATypeLogicielEcrivain;
    FSquelette->FPaysDistribution = APaysDistribution;
    FSquelette->FVersionBase = AVersionBase;
}

void TConstructeurSquelette::GererParametresBase(IFormatter* AFormateur, int64_t ADebut, int64_t ATailleEntete,
                                                 int64_t ATaille)
{
    TStream* flux = AFormateur->GetFlux();
    FSquelette->AjouterElement(NewObject<TElementSquelette>(QStringLiteral("PARAMETRES"),
                                                            TypeGenreElementSquelette::GES_ParametresBase, ADebut,
                                                            ATailleEntete + ATaille, flux, FDecoupeurDonneesBrutes.Get()));
    flux->Seek(ATaille, TSeekOrigin::soCurrent);
}

void TConstructeurSquelette::GererNetDonnee(IFormatter* AFormateur, const QString& ANomDonnee, int64_t APositionEntete,
                                            int64_t ATailleEntete, int64_t ATailleNetDonnee)
{
    TStream* flux = AFormateur->GetFlux();
    FSquelette->AjouterElement(NewObject<TElementSquelette>(
        ANomDonnee, TypeGenreElementSquelette::GES_NetDonnee, FPositionSignature,
        APositionEntete - FPositionSignature + ATailleEntete + ATailleNetDonnee, flux, FDecoupeurDonneesBrutes.Get()));
    flux->Seek(ATailleNetDonnee, TSeekOrigin::soCurrent);
}

void TConstructeurSquelette::GererCommande(IFormatter* AFormateur, int64_t APositionEntete, int64_t ATailleEntete,
                                           int64_t ATailleCommande)
{
    TStream* flux = AFormateur->GetFlux();
    const int64_t taille = APositionEntete - FPositionSignature + ATailleEntete + ATailleCommande;
    if (!FElementCommandes) {
        FElementCommandes = NewObject<TElementSquelette>(QStringLiteral("COMMANDES"), TypeGenreElementSquelette::GES_Commandes,
                                                         FPositionSignature, taille, flux, FDecoupeurDonneesBrutes.Get());
        FSquelette->AjouterElement(FElementCommandes);
    } else {
        FElementCommandes->FTaille += taille;
    }
    flux->Seek(ATailleCommande, TSeekOrigin::soCurrent);
}
