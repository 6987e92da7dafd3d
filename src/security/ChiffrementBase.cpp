#include "security/ChiffrementBase.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "security/Brouilleur.h"
#include "security/ConstantesSecurite.h"
#include "security/ErreursChiffrement.h"
#include "security/FabriqueChiffreurs.h"
#include "serialisation/BinaryFormatter.h"
#include <QBuffer>
#include <QFileDevice>
#include <QFileInfo>
#include <cstring>
#include <memory>
#include <string.h>

namespace {

constexpr int32_t VersionSecret = 1;
constexpr int64_t TaillePieceCopie = 1 << 17;
constexpr uint32_t OptionGarderBourrage = 1u << 0;
constexpr double SecondesParJour = 86400.0;

const QString SCanaryIntrouvable = QStringLiteral("Canary chiffrement introuvable");
const QString SIncoherenceTailles = QStringLiteral("Incohérence entre les tailles de bloc de chiffrement");
const QString SChiffreurNonAssigne = QStringLiteral("Chiffreur non assigné");

using FormateurPtr = std::unique_ptr<TBinaryFormatter, FreeObjectDeleter>;

FormateurPtr Formateur(TStream* AFlux) { return FormateurPtr(NewObject<TBinaryFormatter>(QStringConverter::Utf8, AFlux, false)); }

QByteArray OctetsCanary()
{
    return ConstantesSecurite::CanaryChiffrement.ToBytes();
}

// Restores a stream's position however the scope ends.
class TPositionGardee
{
public:
    explicit TPositionGardee(TStream& AFlux) : FFlux(AFlux), FPosition(AFlux.GetPosition()) {}
    ~TPositionGardee() { FFlux.SetPosition(FPosition); }

private:
    TStream& FFlux;
    int64_t FPosition;
};

void CopierFlux(TStream& ASource, TStream& ADestination, int64_t ANombre)
{
    QByteArray piece(int(std::min<int64_t>(ANombre, TaillePieceCopie)), Qt::Uninitialized);
    while (ANombre > 0) {
        const int64_t n = std::min<int64_t>(ANombre, piece.size());
        ASource.ReadBuffer(piece.data(), n);
        ADestination.WriteBuffer(piece.constData(), n);
        ANombre -= n;
    }
}

// The length of the stored block just after the marker; anything but 1024 is refused, so that
// a block of another size is never skipped or overwritten by the wrong count.
int32_t LireLongueurBlocStocke(TStream& AFlux, int64_t APosition)
{
    AFlux.SetPosition(APosition);
    int32_t n = 0;
    if (AFlux.Read(&n, 4) != 4 || n != TailleBlocSecret || AFlux.GetSize() - APosition - 4 < n)
        throw Exception(SIncoherenceTailles);
    return n;
}

} // namespace

// --- TGestionSecretChiffrementSymetrique

void TGestionSecretChiffrementSymetrique::Initialiser(IGestionChiffrementAsymSecretChiffrementSymetrique* AGestionAsym)
{
    FGestionAsym = AGestionAsym;
    FGestionAsym->GetParametresRenouvellement(FRegenerationAutorisee, FAgeMaximal);
}

TGestionSecretChiffrementSymetrique::TGestionSecretChiffrementSymetrique(
    IGestionChiffrementAsymSecretChiffrementSymetrique* AGestionAsym)
    : inherited(true)
{
    Initialiser(AGestionAsym);
    const auto& cle = ConstantesSecurite::CleBaseAncienne;
    const auto& iv = ConstantesSecurite::VecteurBaseAncienne;
    FChiffreursPrecedents[IndiceSensibilite(TypeSensibiliteDonnees::SD_Normale)] =
        CreerChiffreurAESCBC(QByteArray(reinterpret_cast<const char*>(cle.data()), qsizetype(cle.size())),
                             QByteArray(reinterpret_cast<const char*>(iv.data()), qsizetype(iv.size())));
    GenererNouveauSecret(TypeStrategieCertificatChiffrement::SCC_CertificatConfigure);
}

TGestionSecretChiffrementSymetrique::TGestionSecretChiffrementSymetrique(
    IGestionChiffrementAsymSecretChiffrementSymetrique* AGestionAsym, const QByteArray& AMateriauCleBrouille,
    const QByteArray& AVecteurBrouille)
    : inherited(true)
{
    Initialiser(AGestionAsym);
    const TypeEmpreinteMD5 cle = CalculerEmpreinteMD5Octets(DebrouillerOctets(AMateriauCleBrouille));
    const auto octets = cle.Octets();
    FChiffreursPrecedents[IndiceSensibilite(TypeSensibiliteDonnees::SD_Normale)] = CreerChiffreurAESCBC(
        QByteArray(reinterpret_cast<const char*>(octets.data()), qsizetype(octets.size())), DebrouillerOctets(AVecteurBrouille));
    GenererNouveauSecret(TypeStrategieCertificatChiffrement::SCC_CertificatConfigure);
}

TGestionSecretChiffrementSymetrique::TGestionSecretChiffrementSymetrique(
    IGestionChiffrementAsymSecretChiffrementSymetrique* AGestionAsym, const QByteArray& ABlocSecret,
    TypeStrategieCertificatChiffrement AStrategie, IGestionSecretChiffrementSymetrique* ACache)
    : inherited(true)
{
    Initialiser(AGestionAsym);
    bool renouveler = false;
    if (!ABlocSecret.isEmpty()) ChargerSecret(ABlocSecret, ACache, true, renouveler);
    if (FRegenerationAutorisee
        && (AStrategie == TypeStrategieCertificatChiffrement::SCC_CertificatActuel
            || (AStrategie == TypeStrategieCertificatChiffrement::SCC_ForcerCertificatRessource && renouveler)))
        GenererNouveauSecret(TypeStrategieCertificatChiffrement::SCC_CertificatConfigure);
    else CompleterChiffreursEnVigueur();
}

TGestionSecretChiffrementSymetrique::TGestionSecretChiffrementSymetrique(
    IGestionChiffrementAsymSecretChiffrementSymetrique* AGestionAsym, TypeStrategieCertificatChiffrement AStrategie)
    : inherited(true)
{
    Initialiser(AGestionAsym);
    GenererNouveauSecret(AStrategie);
}

void TGestionSecretChiffrementSymetrique::CompleterChiffreursEnVigueur()
{
    for (size_t i = 0; i < FChiffreursEnVigueur.size(); ++i)
        if (!FChiffreursEnVigueur[i]) FChiffreursEnVigueur[i] = FChiffreursPrecedents[i];
}

void TGestionSecretChiffrementSymetrique::GenererNouveauSecret(TypeStrategieCertificatChiffrement AStrategie)
{
    FChiffreursEnVigueur = {};
    FBlocClient.clear();
    FBlocSupport.clear();
    FInfoCertificat = {};
    FGestionAsym->GenererSecretChiffrementSymetrique(TaillesClesBase, TailleVecteurBase, AStrategie, FInfoCertificat,
                                                     FChiffreursEnVigueur, FBlocClient, FBlocSupport);
}

void TGestionSecretChiffrementSymetrique::ChargerSecret(const QByteArray& ABloc, IGestionSecretChiffrementSymetrique* ACache,
                                                        bool AVerifierAge, bool& ARenouvellementNecessaire)
{
    ARenouvellementNecessaire = false;
    TBytesStream flux(ABloc);
    const FormateurPtr f = Formateur(&flux);
    const int32_t version = f->LireLongInt();
    if (version != VersionSecret)
        throw Exception(Format(QStringLiteral("La version du secret de chiffrement (%d) est inconnue"), version));
    FSupport = f->LireBoolean();
    FBlocClient = f->LireBytes();
    FBlocSupport = f->LireBytes();
    f->LireBuffer(FEmpreinteSecret.Valeur.data(), int64_t(FEmpreinteSecret.Valeur.size()));
    FBourrage = QByteArray(ABloc.constData() + flux.GetPosition(), qsizetype(ABloc.size() - flux.GetPosition()));

    if (ACache && ACache->GetEmpreinteSecret() == FEmpreinteSecret) {
        for (const TypeSensibiliteDonnees s : {TypeSensibiliteDonnees::SD_Normale, TypeSensibiliteDonnees::SD_Sensible}) {
            FChiffreursPrecedents[IndiceSensibilite(s)] = ACache->GetChiffreurPrecedent(s);
            FChiffreursEnVigueur[IndiceSensibilite(s)] = ACache->GetChiffreurEnVigueur(s);
        }
        ACache->GetBlocs(FBlocClient, FBlocSupport, FBourrage, FInfoCertificat);
        return;
    }
    TDateTime dateGeneration = 0;
    FChiffreursPrecedents = {};
    FGestionAsym->DechiffrerBlocClient(version, FEmpreinteSecret, FBlocClient, TaillesClesBase, TailleVecteurBase,
                                       FInfoCertificat, dateGeneration, FChiffreursPrecedents);
    if (AVerifierAge && FAgeMaximal > 0) {
        const TDateTime maintenant = MaintenantLocal();
        ARenouvellementNecessaire = (maintenant - dateGeneration) * SecondesParJour > double(FAgeMaximal);
    }
}

QByteArray TGestionSecretChiffrementSymetrique::EnregistrerSecret(TDateTime ADateFinSupport,
                                                                  TypeStrategieCertificatChiffrement AStrategie,
                                                                  uint32_t AOptions)
{
    if (ADateFinSupport == 1.0) FSupport = false;
    else if (ADateFinSupport != 0) FSupport = true;
    // Bit 1 asks that the support block go with the client block: the server's method takes
    // the client block alone, so the support block is renewed below from the client block.
    if (AStrategie != TypeStrategieCertificatChiffrement::SCC_CertificatActuel)
        FBlocClient = FGestionAsym->ChiffrerBlocClient(AStrategie, FBlocClient, TaillesClesBase, TailleVecteurBase,
                                                       FInfoCertificat);
    if (ADateFinSupport != 0)
        FBlocSupport = FGestionAsym->ChiffrerBlocVORDureeLimitee(FBlocClient, TaillesClesBase, TailleVecteurBase,
                                                                 ADateFinSupport);

    TMemoryStream flux;
    {
        const FormateurPtr f = Formateur(&flux);
        f->EcrireLongInt(VersionSecret);
        f->EcrireBoolean(FSupport);
        f->EcrireBytes(FBlocClient);
        f->EcrireBytes(FBlocSupport);
    }
    // the fields never spill over the block's fixed size
    if (flux.GetSize() + int64_t(FEmpreinteSecret.Valeur.size()) > TailleBlocSecret) throw Exception(SIncoherenceTailles);
    FEmpreinteSecret = CalculerEmpreinteSha256Octets(flux.Bytes());
    flux.WriteBuffer(FEmpreinteSecret.Valeur.data(), int64_t(FEmpreinteSecret.Valeur.size()));

    const int32_t reste = TailleBlocSecret - int32_t(flux.GetSize());
    if (AOptions & OptionGarderBourrage) FBourrage.resize(reste, '\0');
    else if (FBourrage.size() != reste) FBourrage = OctetsAleatoires(reste);
    flux.WriteBuffer(FBourrage.constData(), reste);
    return flux.Bytes();
}

RefPtr<IChiffreur> TGestionSecretChiffrementSymetrique::GetChiffreurPrecedent(TypeSensibiliteDonnees ASensibilite)
{
    return FChiffreursPrecedents[IndiceSensibilite(ASensibilite)];
}

RefPtr<IChiffreur> TGestionSecretChiffrementSymetrique::GetChiffreurEnVigueur(TypeSensibiliteDonnees ASensibilite)
{
    return FChiffreursEnVigueur[IndiceSensibilite(ASensibilite)];
}

IChiffreur* TGestionSecretChiffrementSymetrique::ChiffreurSansReference(bool APrecedent, TypeSensibiliteDonnees ASensibilite)
{
    return (APrecedent ? FChiffreursPrecedents : FChiffreursEnVigueur)[IndiceSensibilite(ASensibilite)].Get();
}

bool TGestionSecretChiffrementSymetrique::ChangementEnAttente()
{
    const size_t n = IndiceSensibilite(TypeSensibiliteDonnees::SD_Normale);
    return FChiffreursPrecedents[n] && FChiffreursPrecedents[n].Get() != FChiffreursEnVigueur[n].Get();
}

void TGestionSecretChiffrementSymetrique::OublierChiffreursPrecedents()
{
    FChiffreursPrecedents = {};
}

void TGestionSecretChiffrementSymetrique::GetBlocs(QByteArray& ABlocClient, QByteArray& ABlocSupport,
                                                   QByteArray& ABourrage, TypeEmpreinteSha1& AInfoCertificat)
{
    ABlocClient = FBlocClient;
    ABlocSupport = FBlocSupport;
    ABourrage = FBourrage;
    AInfoCertificat = FInfoCertificat;
}

bool TGestionSecretChiffrementSymetrique::NecessiteRechiffrement(TypeStrategieCertificatChiffrement AStrategie)
{
    return FGestionAsym->StrategieNecessiteRechiffrement(FInfoCertificat, AStrategie);
}

int64_t TGestionSecretChiffrementSymetrique::ChercherCanary(TStream& AFlux)
{
    const QByteArray canary = OctetsCanary();
    const int64_t taille = AFlux.GetSize();
    // a match must start before size - 16
    const int64_t fin = taille - 1;
    if (fin < TailleCanary) return -1;
    // bytes already in memory, or a file the system can map, are searched in place
    auto enPlace = [&](const void* AOctets) -> int64_t {
        const void* p = memmem(AOctets, size_t(fin), canary.constData(), TailleCanary);
        return p ? static_cast<const char*>(p) - static_cast<const char*>(AOctets) + TailleCanary : -1;
    };
    if (auto* memoire = dynamic_cast<TMemoryStream*>(&AFlux)) return enPlace(memoire->Memory());
    if (auto* peripherique = dynamic_cast<TDeviceStream*>(&AFlux)) {
        if (auto* tampon = qobject_cast<QBuffer*>(peripherique->Device()); tampon && tampon->buffer().size() == taille)
            return enPlace(tampon->buffer().constData());
        if (auto* fichier = qobject_cast<QFileDevice*>(peripherique->Device()); fichier && fichier->size() == taille) {
            if (uchar* d = fichier->map(0, taille)) {
                const int64_t r = enPlace(d);
                fichier->unmap(d);
                return r;
            }
        }
    }
    TPositionGardee garde(AFlux);
    QByteArray piece(int(TaillePieceCopie + TailleCanary), Qt::Uninitialized);
    int64_t debut = 0;   // offset of piece[0]
    int64_t garde0 = 0;  // bytes kept from the previous piece
    AFlux.SetPosition(0);
    while (debut + garde0 < fin) {
        const int64_t aLire = std::min<int64_t>(TaillePieceCopie, fin - debut - garde0);
        const int64_t lus = AFlux.Read(piece.data() + garde0, aLire);
        if (lus <= 0) break;
        const int64_t n = garde0 + lus;
        if (const void* p = memmem(piece.constData(), size_t(n), canary.constData(), TailleCanary))
            return debut + (static_cast<const char*>(p) - piece.constData()) + TailleCanary;
        garde0 = std::min<int64_t>(n, TailleCanary - 1);
        std::memmove(piece.data(), piece.constData() + n - garde0, size_t(garde0));
        debut += n - garde0;
    }
    return -1;
}

void TGestionSecretChiffrementSymetrique::RecrireSecretDansFlux(TStream& ASource, TStream& ADestination,
                                                                TypeStrategieCertificatChiffrement AStrategie,
                                                                TDateTime ADateFinSupport)
{
    TPositionGardee garde(ASource);
    ADestination.SetSize(0);
    ADestination.SetPosition(0);
    const int64_t position = ChercherCanary(ASource);
    if (position < 0) throw Exception(SCanaryIntrouvable);
    const int32_t ancienne = LireLongueurBlocStocke(ASource, position);
    const QByteArray bloc = EnregistrerSecret(ADateFinSupport, AStrategie, 0);
    ASource.SetPosition(0);
    CopierFlux(ASource, ADestination, position);
    {
        const FormateurPtr f = Formateur(&ADestination);
        f->EcrireBytes(bloc);
    }
    ASource.SetPosition(position + 4 + ancienne);
    CopierFlux(ASource, ADestination, ASource.GetSize() - ASource.GetPosition());
}

bool TGestionSecretChiffrementSymetrique::MettreAJourSecretDansFlux(TStream& AFlux,
                                                                    TypeStrategieCertificatChiffrement AStrategie,
                                                                    TDateTime ADateFinSupport, bool ATolererAbsenceCanary)
{
    TPositionGardee garde(AFlux);
    const int64_t position = ChercherCanary(AFlux);
    if (position < 0) {
        if (ATolererAbsenceCanary) return false;
        throw Exception(SCanaryIntrouvable);
    }
    const int32_t ancienne = LireLongueurBlocStocke(AFlux, position);
    QByteArray stocke(ancienne, Qt::Uninitialized);
    AFlux.ReadBuffer(stocke.data(), ancienne);
    bool renouveler = false;
    ChargerSecret(stocke, nullptr, false, renouveler);
    CompleterChiffreursEnVigueur();
    if (!NecessiteRechiffrement(AStrategie) && ADateFinSupport == 0) return false;
    const QByteArray bloc = EnregistrerSecret(ADateFinSupport, AStrategie, 0);
    if (bloc.size() != ancienne) throw Exception(SIncoherenceTailles);
    AFlux.SetPosition(position);
    const FormateurPtr f = Formateur(&AFlux);
    f->EcrireBytes(bloc);
    return true;
}

// --- TChiffreurBase

bool TChiffreurBase::ChangementDeSecretEnAttente()
{
    return FGestionSecret && FGestionSecret->ChangementEnAttente();
}

RefPtr<IChiffreur> TChiffreurBase::GetChiffreur(int32_t AMode, TypeSensibiliteDonnees ASensibilite)
{
    if (!FGestionSecret) return {};
    if (AMode == 0) return FGestionSecret->GetChiffreurPrecedent(ASensibilite);
    if (AMode == 1) return FGestionSecret->GetChiffreurEnVigueur(ASensibilite);
    return {};
}

void TChiffreurBase::OublierChiffreursPrecedents()
{
    if (FGestionSecret) FGestionSecret->OublierChiffreursPrecedents();
}

RefPtr<IChiffreur> TChiffreurBase::ChiffreurDechiffrementDonnees(int32_t AMode, TypeSensibiliteDonnees ASensibilite)
{
    RefPtr<IChiffreur> c;
    if (AMode == 0) {
        c = GetChiffreur(0, ASensibilite);
        if (!c) c = GetChiffreur(1, ASensibilite);
    } else if (AMode == 1) c = GetChiffreur(1, ASensibilite);
    return c;
}

RefPtr<IChiffreur> TChiffreurBase::ChiffreurDechiffrement(int32_t AMode, TypeSensibiliteDonnees ASensibilite)
{
    RefPtr<IChiffreur> c = TChiffreurBase::ChiffreurDechiffrementDonnees(AMode, ASensibilite);
    if (!c) throw Exception(SChiffreurNonAssigne);
    return c;
}

QByteArray TChiffreurBase::DechiffrerDonnees(const QByteArray& AChiffre, int32_t AMode, TypeSensibiliteDonnees ASensibilite)
{
    return ChiffreurDechiffrement(AMode, ASensibilite)->Dechiffrer(AChiffre);
}

void TChiffreurBase::DechiffrerDonneesDans(const QByteArray& AChiffre, int32_t AMode, TypeSensibiliteDonnees ASensibilite,
                                           QByteArray& AClair)
{
    // every record a table reads or replays comes here: the cipher ChiffreurDechiffrement would
    // answer, asked again for each record (a change of secret between two is followed) but used
    // at once without taking a reference
    if (IGestionSecretChiffrementSymetrique* g = FGestionSecret.Get(); g && (AMode == 0 || AMode == 1)) {
        IChiffreur* c = AMode == 0 ? g->ChiffreurSansReference(true, ASensibilite) : nullptr;
        if (!c) c = g->ChiffreurSansReference(false, ASensibilite);
        if (c) {
            DechiffrerDonneesAvec(c, AChiffre, AClair);
            return;
        }
    }
    DechiffrerDonneesAvec(ChiffreurDechiffrement(AMode, ASensibilite).Get(), AChiffre, AClair);
}

void DechiffrerDonneesAvec(IChiffreur* AChiffreur, const QByteArray& AChiffre, QByteArray& AClair)
{
    // what Dechiffrer does, the output given
    if (!AChiffreur->TryDechiffrerTampon(AChiffre.constData(), int32_t(AChiffre.size()), AClair))
        throw ExceptionEchecChiffrement();
}

QByteArray TChiffreurBase::ChiffrerDonnees(const QByteArray& AClair, TypeSensibiliteDonnees ASensibilite)
{
    const RefPtr<IChiffreur> c = GetChiffreur(1, ASensibilite);
    if (!c) throw Exception(SChiffreurNonAssigne);
    return c->Chiffrer(AClair);
}

// --- stored strings

namespace {

void VerifierALaLecture(IChiffreurBase* AChiffreurBase, const QByteArray& AValeur, TypeSensibiliteDonnees ASensibilite)
{
    if (GOptionsLibrairies.netbase.VerifierDechiffrementALaLecture && !AValeur.isEmpty())
        (void)AChiffreurBase->DechiffrerDonnees(AValeur, 1, ASensibilite);
}

// Enciphered again with the cipher in force (from the one of ASensibiliteStockee, mode 0).
QByteArray Rechiffree(IChiffreurBase* AChiffreurBase, const QByteArray& AStockee, TypeSensibiliteDonnees ASensibiliteStockee,
                      TypeSensibiliteDonnees ASensibilite)
{
    const QByteArray valeur =
        AChiffreurBase->ChiffrerDonnees(AChiffreurBase->DechiffrerDonnees(AStockee, 0, ASensibiliteStockee), ASensibilite);
    VerifierALaLecture(AChiffreurBase, valeur, ASensibilite);
    return valeur;
}

} // namespace

// A value kept as stored is shared, not copied.

TypeChaineChiffree TypeNetChaineChiffree::EnChaineChiffree(IChiffreurBase* AChiffreurBase) const
{
    // an empty array is the empty text under any cipher: the cipher is not asked
    return EnChaineChiffree(AChiffreurBase, !FValeurChiffree.isEmpty() && AChiffreurBase->ChangementDeSecretEnAttente());
}

TypeChaineChiffree TypeNetChaineChiffree::EnChaineChiffree(IChiffreurBase* AChiffreurBase, bool AChangementEnAttente) const
{
    constexpr auto normale = TypeSensibiliteDonnees::SD_Normale;
    if (!FValeurChiffree.isEmpty() && AChangementEnAttente)
        return TypeChaineChiffree::CreateValChiffree(Rechiffree(AChiffreurBase, FValeurChiffree, normale, normale));
    VerifierALaLecture(AChiffreurBase, FValeurChiffree, normale);
    return TypeChaineChiffree::CreateValChiffree(FValeurChiffree);
}

TypeChaineChiffreeSensible TypeNetChaineChiffreeSensible::EnChaineChiffreeSensible(IChiffreurBase* AChiffreurBase,
                                                                                   bool AStockeeCommeNormale) const
{
    return EnChaineChiffreeSensible(AChiffreurBase, AStockeeCommeNormale,
                                    !FValeurChiffree.isEmpty() && !AStockeeCommeNormale
                                        && AChiffreurBase->ChangementDeSecretEnAttente());
}

TypeChaineChiffreeSensible TypeNetChaineChiffreeSensible::EnChaineChiffreeSensible(IChiffreurBase* AChiffreurBase,
                                                                                   bool AStockeeCommeNormale,
                                                                                   bool AChangementEnAttente) const
{
    constexpr auto sensible = TypeSensibiliteDonnees::SD_Sensible;
    if (!FValeurChiffree.isEmpty() && (AStockeeCommeNormale || AChangementEnAttente))
        return TypeChaineChiffreeSensible::CreateValChiffree(Rechiffree(
            AChiffreurBase, FValeurChiffree, AStockeeCommeNormale ? TypeSensibiliteDonnees::SD_Normale : sensible, sensible));
    VerifierALaLecture(AChiffreurBase, FValeurChiffree, sensible);
    return TypeChaineChiffreeSensible::CreateValChiffree(FValeurChiffree);
}

// --- paths

QString CheminSansExtension(const QString& AChemin)
{
    const QFileInfo info(AChemin);
    QString dossier = AChemin.left(AChemin.size() - info.fileName().size());
    return dossier + info.completeBaseName().trimmed();
}

QString MasqueDossierUtilisateurs(const QString& AChemin)
{
    return Format(QStringLiteral("%s/%s/*.*"), CheminSansExtension(AChemin), QStringLiteral("UTILISATEURS"));
}
