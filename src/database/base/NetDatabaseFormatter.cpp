/*
 * Reads and writes the binary layout of a database file: header, parameter block, data blocks,
 * then appended command blocks. Blocks carry a tag and an Int32 size, so a reader can check that
 * it stopped exactly at the end, and a skeleton builder can record positions instead of loading
 * objects. The header is read first, since it resets the read state and gives the expected block
 * count. NetDonneeSuivante and CommandeSuivante then consume a tag, and the matching Lire method
 * takes the rest. FFinLot, FPositionCommandeIncomplete and FPositionEndommagee carry the state of
 * command reading from call to call.
 */
#include "database/base/NetDatabaseFormatter.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "database/base/ConstantesBase.h"
#include "core/text/MethodesMathematique.h"
#include <unordered_set>

VW_RESOURCESTRING(SSignatureInconnue, "Erreur lecture Entete Signature inconnue");
VW_RESOURCESTRING(SCanaryNonVerifie, "Canary bloc chiffrement non vérifié");
VW_RESOURCESTRING(SVersionNonRaisonnable, "Erreur lecture Entete version non raisonnable");
VW_RESOURCESTRING(SSignatureParametres, "Signature parametres incorrecte");
VW_RESOURCESTRING(STailleLueEcrite, "Problème taille lue et écrite");
VW_RESOURCESTRING(SNombreTablesLues, "Nombre de tables lues inférieur au nombre de tables écrites");
VW_RESOURCESTRING(STailleNetDonnee, "Différence de taille écrite et lue de la netdonnee %s");
VW_RESOURCESTRING(SChargementCommande, "LireCommande %s : Erreur chargement");
VW_RESOURCESTRING(SNetDonneeInconnue, "La netdonnee %s est écrite dans le fichier mais n'est plus connue (peut-être normal)");
VW_RESOURCESTRING(STailleEcriteNonValide, "Taille écrite non valide");
VW_RESOURCESTRING(SFichierEndommage, "%s : fichier endommagé à la position %d (bloc de commandes illisible)");

namespace {

// Bytes handled at a time by Crc32 and by the copy in EcrireDepuisSquelette. Crc32 casts a chunk
// length to int32_t, so the value has to fit that type.
constexpr int64_t TailleMorceauCopie = 1048576;

[[noreturn]] void ErreurEntete(const TResourceString& ATexte)
{
    throw EExceptionLectureStream(LoadResString(ATexte));
}

// Int32 3, "CMD", then the Int32 size: the 11 first bytes of a CMD block.
const QByteArray& EnteteBlocCommande()
{
    // The literal is split because C is a hexadecimal digit: joined, the escape would swallow it
    // and leave only MD as text. The explicit length 7 keeps the zero bytes, where a plain C
    // string would end.
    static const QByteArray e = QByteArray("\x03\x00\x00\x00" "CMD", 7);
    return e;
}

// AEtat is a bit index, not a mask: 3 tests the bit of value 8. A null base counts as having the
// state off.
bool EtatActif(INetBaseFichier* ABase, int32_t AEtat)
{
    return ABase && (ABase->GetEtats() & (1u << AEtat));
}

} // namespace

// An out-of-range mode is replaced by SCC_CertificatConfigure rather than refused, unlike
// LireEnumere, which throws.
TypeStrategieCertificatChiffrement StrategieDepuisMode(uint8_t AMode)
{
    return AMode < TraitsEnum<TypeStrategieCertificatChiffrement>::Nombre ? TypeStrategieCertificatChiffrement(AMode)
                                                                           : TypeStrategieCertificatChiffrement::SCC_CertificatConfigure;
}

template <typename E>
E TNetDatabaseFormatter::LireEnumere()
{
    const int32_t v = LireInteger();
    // The range test comes before the cast, so a stored number outside Min to Max stops the read
    // instead of becoming an enumerator that does not exist.
    if (v < TraitsEnum<E>::Min || v > TraitsEnum<E>::Max) throw ERangeError(QStringLiteral("Erreur de limite"));
    return E(v);
}

template <typename E>
void TNetDatabaseFormatter::EcrireEnumere(E AValeur)
{
    EcrireInteger(int32_t(AValeur));
}

// Reserves the Int32 size of a block with a zero and returns where it stands. The content is
// written next, then FermerTaille must receive that same position.
int64_t TNetDatabaseFormatter::OuvrirTaille()
{
    const int64_t p = FFlux->GetPosition();
    EcrireInteger(0);
    return p;
}

void TNetDatabaseFormatter::FermerTaille(int64_t APosition)
{
    const int64_t fin = FFlux->GetPosition();
    // The size counts the content without its own 4 bytes: a field at 100 and content ending at
    // 154 give 154 - 100 - 4 = 50.
    const int64_t taille = fin - APosition - 4;
    if (FFlux->Seek(APosition, TSeekOrigin::soBeginning) != APosition || taille > INT32_MAX)
        throw EExceptionEcritureFichier(LoadResString(STailleEcriteNonValide));
    EcrireInteger(int32_t(taille));
    // Back to the end of the content, otherwise the next write would overwrite the block just
    // closed.
    FFlux->SetPosition(fin);
}

int32_t TNetDatabaseFormatter::LireTailleBloc(const QString& AMessage)
{
    const int32_t s = LireInteger();
    // Restant is taken after the 4 size bytes were read, so it is compared with the content alone.
    // A negative or oversized value is refused before callers seek or compute an end from it; zero
    // is accepted.
    if (s < 0 || s > FFlux->Restant()) throw EExceptionLectureStream(AMessage);
    return s;
}

// ---- Writing

RefPtr<IResultat> TNetDatabaseFormatter::EcrireEntete(uint8_t AMode, double AValeur)
{
    const auto* classe = ClasseBase();
    EcrireWord(classe->GetSignature());
    EcrireByte(ConstantesBase::VersionFichier);
    EcrireByte(ConstantesBase::SousVersionFichier);
    INetBaseFichier* base = FFichier->GetNetBase();
    FVersion = base->GetVersionEcriture();
    // With this state on, the genre is written as GAV_Client, the identifier as an empty string,
    // and the lowest option bit is set.
    const bool identifiantVide = EtatActif(base, EtatsNetBase::IdentifiantVide);
    EcrireEnumere(base->GetProduitEcrivain());
    EcrireEnumere(identifiantVide ? TypeGenreApplicationVelloria::GAV_Client : base->GetGenreEcrivain());
    EcrireEnumere(base->GetPaysDistribution());
    FVersion.Serialiser(this);
    if (classe->AGestionEnteteNetBase()) {
        FEnteteNetBase = {};
        FEnteteNetBase.NombreNetDonnees = base->GetNombreNetDonnees();
        FEnteteNetBase.SetIdentifiant(identifiantVide ? QString() : base->GetIdentifiantBasePourEcriture());
        FEnteteNetBase.Flags = base->GetFlagsSAV();
        const QByteArray entete = FEnteteNetBase.EnOctets();
        EcrireBuffer(entete.constData(), entete.size());
        const QByteArray marqueur = ConstantesBase::MarqueurBlocChiffrement();
        EcrireBuffer(marqueur.constData(), marqueur.size());
        // A bit mask: 1 for the empty identifier, 2 when AValeur is exactly 1.0, hence 3 when both
        // apply.
        uint32_t options = identifiantVide ? 1u : 0u;
        if (AValeur == 1.0) {
            base->RefuserRetrogradationVOR();
            options |= 2u;
        }
        const RefPtr<IChiffreurBase> chiffreur = base->GetChiffreurBase();
        const RefPtr<IGestionSecretChiffrementSymetrique> gestion = chiffreur ? chiffreur->GetGestionSecret() : nullptr;
        // Without a secret manager an empty byte string is still written, because the reader
        // expects a byte string after the marker in either case.
        EcrireBytes(gestion ? gestion->EnregistrerSecret(AValeur, StrategieDepuisMode(AMode), options) : QByteArray());
    }
    EcrireString(ConstantesBase::BlocParametres);
    const int64_t p = OuvrirTaille();
    RefPtr<IResultat> r;
    // On failure the size is filled in before the exception goes on, so the block announces what
    // was really written and not the zero placeholder.
    try {
        r = FFichier->EcrireParametres(this);
    } catch (...) {
        FermerTaille(p);
        throw;
    }
    FermerTaille(p);
    return r;
}

RefPtr<IResultat> TNetDatabaseFormatter::EcrireNetDonnee(TCustomNetDonnee* ADonnee)
{
    // The two names stand ahead of the size, which lets LireNetDonneeAvecSquelette identify a
    // block and skip its content without understanding it.
    EcrireString(ConstantesBase::BlocDonnee);
    EcrireString(ADonnee->Nom());
    EcrireString(ADonnee->ClassName());
    const int64_t p = OuvrirTaille();
    RefPtr<IResultat> r;
    try {
        ADonnee->Serialiser(this, TFSTout::Classe());
    } catch (EExceptionSerializationNetDonnee& e) {
        // This failure becomes the returned result: the block is closed normally and the caller
        // can go on to the next one. Other exceptions close the block too but are rethrown.
        r = e.GetResultat();
    } catch (...) {
        FermerTaille(p);
        throw;
    }
    FermerTaille(p);
    return r;
}

RefPtr<IResultat> TNetDatabaseFormatter::EcrireCommande(TCommandeModification* ACommande)
{
    try {
        // Commands are appended, wherever the stream was left by an earlier read.
        FFlux->Seek(0, TSeekOrigin::soEnd);
        EcrireString(ConstantesBase::BlocCommande);
        const int64_t p = OuvrirTaille();
        try {
            // LireCommandeAvecSquelette deserializes with the same ClasseFormatCommandes; the two
            // must stay in step.
            SerialiserObjet(ACommande, ClasseBase()->ClasseFormatCommandes());
        } catch (...) {
            FermerTaille(p);
            throw;
        }
        FermerTaille(p);
    } catch (...) {
        // A failure at any step, closing the size included, reaches the caller as this one type
        // with a null result.
        throw EExceptionEcritureCommande(static_cast<IResultat*>(nullptr));
    }
    return {};
}

void TNetDatabaseFormatter::EcrireMetaInfo(IMetaInfo* AMetaInfo)
{
    TVerrouMetaInfo verrou;
    if (AMetaInfo)
        if (const auto alias = Interroger<IAvecAliasCommande>(AMetaInfo)) {
            // The alias is stored in place of the command's own meta info; LireMetaInfo makes the
            // opposite exchange, so both have to be changed together.
            TNetFormatter::EcrireMetaInfo(alias->GetMetaInfoAlias().Get());
            return;
        }
    TNetFormatter::EcrireMetaInfo(AMetaInfo);
}

RefPtr<IMetaInfo> TNetDatabaseFormatter::LireMetaInfo()
{
    RefPtr<IMetaInfo> d = TNetFormatter::LireMetaInfo();
    if (d)
        if (const auto alias = Interroger<IAliasCommande>(d)) return alias->GetMetaInfoCommande();
    return d;
}

// ---- Reading the header

void TNetDatabaseFormatter::LireBlocEcrivainAncien()
{
    // The first byte is the name's length and the characters follow. The whole block is read
    // whatever that length, so that the stream lands on the four version numbers.
    uint8_t bloc[ConstantesBase::TailleBlocEcrivainAncien];
    LireBuffer(bloc, sizeof(bloc));
    // a length byte of 255 still ends inside the 256 bytes
    const QString nom = QString::fromLatin1(reinterpret_cast<const char*>(bloc + 1), bloc[0]);
    FProduitEcrivain = ConstantesBase::ProduitDepuisNomAncien(nom);
    FGenreEcrivain = TypeGenreApplicationVelloria::GAV_Indefini;
    FPaysDistribution = TypePaysDistribution::FRANCE;
    FVersion = {};
    for (int i = 0; i < 4; ++i) FVersion.Numeros.append(LireCardinal());
}

void TNetDatabaseFormatter::LireEnteteVersion(uint8_t AVersion, uint8_t ASousVersion, INetBaseFichier* ABase, uint8_t AMode)
{
    // Sub-versions 0 to 2 start with the old writer block, 3 and up with enumerated fields.
    // Sub-version 4 adds genre and country, 5 adds two byte strings for the secret, and 6 replaces
    // them with a marker and a single byte string.
    if (AVersion != 1 || ASousVersion > 6) ErreurEntete(SSignatureInconnue);
    FEnteteNetBase = {};
    // Filled with zeros at full size, so the shorter read of 1.1 leaves defined bytes behind it
    // for DepuisOctets.
    QByteArray entete(ConstantesBase::TailleEnteteNetBase, '\0');
    if (ASousVersion <= 2) {
        LireBlocEcrivainAncien();
        if (ASousVersion == 0) {
            // Here the count is stored alone; the identifier and flags keep their default values.
            FEnteteNetBase.NombreNetDonnees = LireInteger();
        } else {
            // 1.1 stores 44 bytes: the count, the identifier, one unused byte, no flags
            LireBuffer(entete.data(), ASousVersion == 1 ? 44 : ConstantesBase::TailleEnteteNetBase);
            FEnteteNetBase = TypeEnteteNetBase::DepuisOctets(entete);
            if (ASousVersion == 1) {
                // In 1.1 the identifier directly follows the 4-byte count, hence offset 4 and 4 +
                // 40 = 44. The flags are cleared because no stored field stands behind what
                // DepuisOctets put there.
                std::memmove(FEnteteNetBase.IdentifiantBase, entete.constData() + 4, 40);
                FEnteteNetBase.Flags = 0;
            }
        }
    } else {
        FProduitEcrivain = LireEnumere<TypeProduitVelloriaWorks>();
        if (ASousVersion == 3) {
            FGenreEcrivain = TypeGenreApplicationVelloria::GAV_Indefini;
            FPaysDistribution = TypePaysDistribution::FRANCE;
        } else {
            FGenreEcrivain = LireEnumere<TypeGenreApplicationVelloria>();
            FPaysDistribution = LireEnumere<TypePaysDistribution>();
        }
        FVersion.Deserialiser(this);
        LireBuffer(entete.data(), entete.size());
        FEnteteNetBase = TypeEnteteNetBase::DepuisOctets(entete);
    }
    // the identifier's length byte is never trusted beyond its 38 characters
    FEnteteNetBase.GetIdentifiant();

    const RefPtr<IChiffreurBase> chiffreur = ABase ? ABase->GetChiffreurBase() : nullptr;
    const RefPtr<IGestionSecretChiffrementSymetrique> cache = chiffreur ? chiffreur->GetGestionSecret() : nullptr;
    FGestionSecret = nullptr;
    if (ASousVersion == 6) {
        const QByteArray attendu = ConstantesBase::MarqueurBlocChiffrement();
        QByteArray marqueur(attendu.size(), '\0');
        LireBuffer(marqueur.data(), marqueur.size());
        // The marker must match before LireBytes interprets what follows; a difference means that
        // the stream is not at the start of the secret.
        if (marqueur != attendu) ErreurEntete(SCanaryNonVerifie);
        // Read even when FFournisseurSecret is null, since the stream has to move on to the
        // parameter block. FGestionSecret then stays null.
        const QByteArray bloc = LireBytes();
        if (FFournisseurSecret)
            FGestionSecret = NewObject<TGestionSecretChiffrementSymetrique>(FFournisseurSecret.Get(), bloc,
                                                                            StrategieDepuisMode(AMode), cache.Get());
    } else if (ASousVersion == 5) {
        const QByteArray materiau = LireBytes();
        const QByteArray vecteur = LireBytes();
        if (FFournisseurSecret)
            FGestionSecret = NewObject<TGestionSecretChiffrementSymetrique>(FFournisseurSecret.Get(), materiau, vecteur);
    } else if (FFournisseurSecret) {
        // Before sub-version 5 the file stores nothing for the secret, so the manager is built
        // from the provider alone.
        FGestionSecret = NewObject<TGestionSecretChiffrementSymetrique>(FFournisseurSecret.Get());
    }
}

RefPtr<IResultat> TNetDatabaseFormatter::LireEnteteAvecSquelette(uint8_t AMode, TConstructeurSquelette* AConstructeur,
                                                                 bool AEnteteSeule)
{
    // Clears what an earlier read left behind. CommandeSuivante refuses to go on while one of the
    // two fault positions is set, so a new replay has to pass through here.
    FNombreNetDonneesLues = 0;
    FPositionCommandeIncomplete = -1;
    FPositionEndommagee = -1;
    FFinLot = -1;
    INetBaseFichier* base = FFichier ? FFichier->GetNetBase() : nullptr;
    const auto* classe = ClasseBase();
    try {
        FEnteteNetFichier.Signature = LireWord();
        FEnteteNetFichier.VersionFichier = LireByte();
        FEnteteNetFichier.SousVersionFichier = LireByte();
        if (classe->AGestionEnteteNetBase()) {
            LireEnteteVersion(FEnteteNetFichier.VersionFichier, FEnteteNetFichier.SousVersionFichier, base, AMode);
            const auto& n = FVersion.Numeros;
            // Four numbers are required and the first three are bounded: 2024.3.12.7 passes,
            // 2024.10.0.0 is refused for its second number. The fourth is not limited.
            if (n.size() != 4 || n[0] >= 2100 || n[1] >= 10 || n[2] >= 40) ErreurEntete(SVersionNonRaisonnable);
        } else {
            LireBlocEcrivainAncien();
        }
        // Leaves with the header fields filled in but nothing applied to the base, which is what
        // LireInfosEntete needs.
        if (AEnteteSeule) return {};

        // With a builder, the header goes to it and the base's setters are not called, so mapping
        // a file does not replace the identity or secret manager of the base.
        if (!AConstructeur) {
            if (base) {
                if (classe->AGestionEnteteNetBase()) {
                    base->SetIdentifiantBase(FEnteteNetBase.GetIdentifiant());
                    base->SetFlagsSAV(FEnteteNetBase.Flags);
                    base->SetProduitEcrivain(FProduitEcrivain);
                    base->SetPaysDistribution(FPaysDistribution);
                    if (const RefPtr<IChiffreurBase> chiffreur = base->GetChiffreurBase())
                        chiffreur->SetGestionSecret(FGestionSecret.Get());
                }
                base->SetVersionBase(FVersion, true);
                // Comes after the identifier, flags, secret manager and version have been set, and
                // before the parameters are read.
                if (EtatActif(base, EtatsNetBase::LectureFlux)) base->PreparerOuverture();
            }
        } else {
            AConstructeur->GererEnteteFichier(FEnteteNetFichier, classe->AGestionEnteteNetBase(), FEnteteNetBase,
                                              FGestionSecret.Get(), FProduitEcrivain, FGenreEcrivain, FPaysDistribution,
                                              FVersion);
        }

        // The builder receives the position of the tag, the length of tag plus size (apres -
        // debut) and the length of the content.
        const int64_t debut = FFlux->GetPosition();
        if (!LireSiChaineEgale(ConstantesBase::BlocParametres)) ErreurEntete(SSignatureParametres);
        const int32_t taille = LireTailleBloc(LoadResString(STailleLueEcrite));
        const int64_t apres = FFlux->GetPosition();
        RefPtr<IResultat> r;
        if (AConstructeur)
            AConstructeur->GererParametresBase(this, debut, apres - debut, taille);
        else if (FFichier)
            r = FFichier->LireParametres(this);
        else
            FFlux->Seek(taille, TSeekOrigin::soCurrent);
        // Checked for all three paths: a reader that consumes one byte too few or too many would
        // shift the blocks that follow.
        if (FFlux->GetPosition() != apres + taille) ErreurEntete(STailleLueEcrite);
        return r;
    } catch (const EExceptionNet&) {
        // These already have the expected type and pass unchanged; the handler below turns other
        // Exception types into a stream reading error that keeps their message.
        throw;
    } catch (const Exception& e) {
        throw EExceptionLectureStream(e.Message());
    }
}

int32_t TNetDatabaseFormatter::LireInfosEntete(uint8_t AMode, TypeVersion& AVersion, TypeProduitVelloriaWorks& AProduitAttendu,
                                               RefPtr<IGestionSecretChiffrementSymetrique>& AGestionSecret)
{
    AProduitAttendu = FClasse->ProduitFichier();
    // The stream position is put back at the end, but the formatter's own header fields and replay
    // state are overwritten, as in a normal header read.
    const int64_t position = FFlux->GetPosition();
    int32_t r = 1;
    try {
        FFlux->SetPosition(0);
        LireEnteteAvecSquelette(AMode, nullptr, true);
        AVersion = FVersion;
        AGestionSecret = FGestionSecret;
    } catch (const EExceptionBaseVORPerimee&) {
        // An expired version gets its own code, apart from the -1 of other failures and the 1 of
        // success. When the read fails, AVersion and AGestionSecret keep the caller's values.
        r = -5;
    } catch (...) {
        r = -1;
    }
    FFlux->SetPosition(position);
    return r;
}

// ---- Reading the blocks

bool TNetDatabaseFormatter::NetDonneeSuivante()
{
    // True means that the tag has been consumed and the stream stands on the name.
    if (LireSiChaineEgale(ConstantesBase::BlocDonnee)) return true;
    // When the run of data blocks ends, the number read must equal the number in the header, so a
    // file with 11 blocks where 12 were announced is refused. Formats without that header have no
    // count to compare.
    if (ClasseBase()->AGestionEnteteNetBase() && FNombreNetDonneesLues != FEnteteNetBase.NombreNetDonnees)
        ErreurEntete(SNombreTablesLues);
    return false;
}

RefPtr<IResultat> TNetDatabaseFormatter::LireNetDonneeAvecSquelette(TCustomNetDonnee*& ADonnee, TConstructeurSquelette* AConstructeur)
{
    ADonnee = nullptr;
    QString nom;
    try {
        const int64_t debut = FFlux->GetPosition();
        nom = LireString();
        LireString();   // the class name
        const int32_t taille = LireTailleBloc(Format(LoadResString(STailleNetDonnee), {nom}));
        const int64_t apres = FFlux->GetPosition();
        RefPtr<IResultat> r;
        if (AConstructeur) {
            AConstructeur->GererNetDonnee(this, nom, debut, apres - debut, taille);
        } else {
            INetBaseFichier* base = FFichier ? FFichier->GetNetBase() : nullptr;
            TCustomNetDonnee* donnee = base ? base->GetNetDonnee(nom) : nullptr;
            if (!donnee) {
                // An unknown block is stepped over by its size and reported through the result,
                // with ADonnee left null, so the rest of the file can still be read.
                FFlux->Seek(taille, TSeekOrigin::soCurrent);
                r = NewObject<TErreur>(Format(LoadResString(SNetDonneeInconnue), {nom}));
            } else {
                ADonnee = donnee;
                try {
                    donnee->Deserialiser(this, TFSTout::Classe());
                } catch (EExceptionDeserializationNetDonnee& e) {
                    // A partial load is reported as a result, but the position check below still
                    // applies: the stream must have reached the end of the block.
                    r = e.GetResultat();
                }
            }
        }
        // Skipped and mapped blocks count as well, because the header's number covers them too.
        ++FNombreNetDonneesLues;
        if (FFlux->GetPosition() != apres + taille) throw EExceptionLectureStream(Format(LoadResString(STailleNetDonnee), {nom}));
        return r;
    } catch (const EExceptionNet&) {
        throw;
    } catch (const Exception& e) {
        throw EExceptionLectureStream(e.Message());
    }
}

namespace {

int32_t Le32(const char* AOctets)
{
    // Copied with memcpy because the four bytes may start at an unaligned address, such as offset
    // 7 of a frame.
    int32_t v = 0;
    std::memcpy(&v, AOctets, 4);
    return v;
}

uint32_t Crc32(const char* AOctets, int64_t ATaille)
{
    // The value of one chunk seeds the next, so the result covers the whole range: 2.5 MiB is
    // taken as 1048576, 1048576 and 524288 bytes. An empty range gives 0.
    uint32_t crc = 0;
    for (int64_t debut = 0; debut < ATaille; debut += TailleMorceauCopie) {
        const int64_t n = std::min(ATaille - debut, TailleMorceauCopie);
        crc = TMethodesMathematique::Crc32(AOctets + debut, int32_t(n), crc);
    }
    return crc;
}

// Int32 3, "LOT": the 7 first bytes of a batch frame.
const QByteArray& EnteteLotCommandes()
{
    static const QByteArray e = QByteArray("\x03\x00\x00\x00" "LOT", 7);
    return e;
}

// A whole batch frame at APosition of AOctets: its size fits and its check value matches.
bool LotValide(const QByteArray& AOctets, qsizetype APosition)
{
    constexpr qsizetype t = ConstantesBase::TailleEnteteLotCommandes;
    if (APosition < 0 || AOctets.size() - APosition < t) return false;
    const char* p = AOctets.constData() + APosition;
    if (std::memcmp(p, EnteteLotCommandes().constData(), 7) != 0) return false;
    const int32_t taille = Le32(p + 7);
    // Tested by subtraction and before the checksum, so that Crc32 does not read past the end of
    // AOctets.
    if (taille < 0 || taille > AOctets.size() - APosition - t) return false;
    return uint32_t(Le32(p + 11)) == Crc32(p + t, taille);
}

} // namespace

QByteArray TNetDatabaseFormatter::EnteteLot(const QByteArray& ABlocs)
{
    // Seven tag bytes, then the size at offset 7 and the check value at offset 11: 15 bytes in
    // front of the blocks. LotValide and CommandeSuivante read these same offsets.
    QByteArray e = EnteteLotCommandes();
    const int32_t taille = int32_t(ABlocs.size());
    const uint32_t crc = Crc32(ABlocs.constData(), ABlocs.size());
    e.append(reinterpret_cast<const char*>(&taille), 4);
    e.append(reinterpret_cast<const char*>(&crc), 4);
    return e;
}

QString TNetDatabaseFormatter::MessageEndommage() const
{
    return Format(LoadResString(SFichierEndommage), {FFichier ? FFichier->GetNomFichier() : QString(), FPositionEndommagee});
}

bool TNetDatabaseFormatter::CommandeSuivante()
{
    const QByteArray& cmd = EnteteBlocCommande();
    const QByteArray& lot = EnteteLotCommandes();
    constexpr int64_t tailleLot = ConstantesBase::TailleEnteteLotCommandes;
    // Once a fault position is known, further calls keep returning false without touching the
    // stream.
    if (FPositionEndommagee >= 0 || FPositionCommandeIncomplete >= 0) return false;
    for (;;) {
        const int64_t position = FFlux->GetPosition();
        // Past the last block of a batch, the limit goes back to the end of the stream and another
        // batch or an unframed block may follow.
        if (FFinLot >= 0 && position >= FFinLot) FFinLot = -1;
        const int64_t fin = FFinLot >= 0 ? FFinLot : FFlux->GetSize();
        const int64_t reste = fin - position;
        if (reste <= 0) return false;
        QByteArray debut(int(std::min<int64_t>(reste, tailleLot)), '\0');
        debut.resize(qsizetype(FFlux->Read(debut.data(), debut.size())));
        FFlux->SetPosition(position);
        if (debut.size() >= 11 && debut.startsWith(cmd)) {
            const int32_t taille = Le32(debut.constData() + 7);
            if (taille >= 0 && taille <= reste - 11) {
                // Leaves the stream on the size, after the 7 tag bytes, where
                // LireCommandeAvecSquelette expects it.
                FFlux->SetPosition(position + 7);
                return true;
            }
        }
        // Batches do not nest: a frame is accepted only outside another. Its whole content is
        // verified before the first command in it is returned, so a batch with a wrong check value
        // is not replayed in part.
        if (FFinLot < 0 && debut.size() == tailleLot && debut.startsWith(lot)) {
            const int32_t taille = Le32(debut.constData() + 7);
            if (taille >= 0 && taille <= reste - tailleLot) {
                QByteArray blocs(qsizetype(taille), Qt::Uninitialized);
                FFlux->SetPosition(position + tailleLot);
                if (FFlux->Read(blocs.data(), taille) == taille
                    && uint32_t(Le32(debut.constData() + 11)) == Crc32(blocs.constData(), taille)) {
                    // With a 15-byte frame at 1000 holding 200 bytes, the limit is 1215. The loop
                    // then restarts at 1015 and treats the content as ordinary command blocks
                    // bounded by that limit.
                    FFinLot = position + tailleLot + taille;
                    FFlux->SetPosition(position + tailleLot);
                    continue;
                }
                FFlux->SetPosition(position);
            }
        }
        // a batch frame, or what may be the start of one, gives no say to unframed blocks after it
        const bool cadre = FFinLot >= 0 || lot.startsWith(debut.left(lot.size())) || debut.startsWith(lot);
        // When the commands run to the end of the stream, what follows decides between damage and
        // a cut append. Otherwise foreign data may follow, and a fault is noted only if the bytes
        // look like the start of a block or frame.
        if (FFinAvecLeFlux || FFlux->InheritsFrom(TFluxFichierPartage::StaticClass())) {
            DefautCommandes(position, cadre);
        } else if (cadre || cmd.startsWith(debut.left(cmd.size())) || debut.startsWith(cmd)) {
            FPositionCommandeIncomplete = position;
        }
        return false;
    }
}

void TNetDatabaseFormatter::DefautCommandes(int64_t APosition, bool ACadre)
{
    FFinLot = -1;
    QByteArray suite(qsizetype(std::max<int64_t>(FFlux->GetSize() - APosition, 0)), Qt::Uninitialized);
    FFlux->SetPosition(APosition);
    suite.resize(qsizetype(FFlux->Read(suite.data(), suite.size())));
    FFlux->SetPosition(APosition);
    // a whole batch after the block: what lies between is damage, not an interrupted append
    bool suivi = false;
    // The search starts at 1 to leave out the faulty block itself. Finding the tag is not enough,
    // as it may occur inside data; LotValide also has to confirm size and check value.
    for (qsizetype i = suite.indexOf(EnteteLotCommandes(), 1); i >= 0 && !suivi; i = suite.indexOf(EnteteLotCommandes(), i + 1))
        suivi = LotValide(suite, i);
    // files written before batches were framed: unframed blocks that end the file exactly
    if (!suivi && !ACadre) {
        const QByteArray& cmd = EnteteBlocCommande();
        // Offsets from which no chain reaches the end. Chains that meet share the same outcome, so
        // stopping on a known offset avoids walking the same blocks again for each candidate.
        std::unordered_set<qsizetype> sansIssue;
        for (qsizetype i = suite.indexOf(cmd, 1); i >= 0 && !suivi; i = suite.indexOf(cmd, i + 1)) {
            std::vector<qsizetype> chemin;
            qsizetype q = i;
            while (q < suite.size() && !sansIssue.contains(q)) {
                chemin.push_back(q);
                if (suite.size() - q < 11 || std::memcmp(suite.constData() + q, cmd.constData(), 7) != 0) break;
                const int32_t taille = Le32(suite.constData() + q + 7);
                if (taille < 0 || taille > suite.size() - q - 11) break;
                // With 100 bytes in suite, a block at 40 of size 19 leads to 40 + 11 + 19 = 70,
                // and another of size 19 to 100, the exact end: damage. A second size of 15 would
                // stop at 96, too short for a block.
                q += 11 + taille;
            }
            suivi = q == suite.size();
            if (!suivi) sansIssue.insert(chemin.begin(), chemin.end());
        }
    }
    if (suivi)
        FPositionEndommagee = APosition;
    else
        // the last append was cut short: the replay stops here, the next append starts here
        FPositionCommandeIncomplete = APosition;
}

RefPtr<IResultat> TNetDatabaseFormatter::LireCommandeAvecSquelette(TCommandeModification*& ACommande,
                                                                   TConstructeurSquelette* AConstructeur)
{
    ACommande = nullptr;
    const QString message = Format(LoadResString(SChargementCommande), {FFichier ? FFichier->GetNomFichier() : QString()});
    // debut is the position of the size, since CommandeSuivante already consumed the tag; apres -
    // debut is therefore 4.
    const int64_t debut = FFlux->GetPosition();
    const int32_t taille = LireTailleBloc(message);
    const int64_t apres = FFlux->GetPosition();
    if (AConstructeur) {
        AConstructeur->GererCommande(this, debut, apres - debut, taille);
        return {};
    }
    // Held by the smart pointer so that the object is freed if the check below throws; ACommande
    // is then still null.
    std::unique_ptr<TObject, FreeObjectDeleter> o(DeserialiserObjet(
        ClasseBase()->ClasseFormatCommandes(), TExpectedKind{TCommandeModification::StaticClass(), nullptr}));
    if (FFlux->GetPosition() != apres + taille || !o) throw EExceptionLectureStream(message);
    // Ownership passes to the caller.
    ACommande = static_cast<TCommandeModification*>(o.release());
    return {};
}

// ---- Map and rewriting

TSqueletteNetFichier* TNetDatabaseFormatter::ConstruireSquelette(IDecoupeurDonneesBrutes* ADecoupeur)
{
    const int64_t position = FFlux->GetPosition();
    std::unique_ptr<TSqueletteNetFichier, FreeObjectDeleter> squelette(NewObject<TSqueletteNetFichier>());
    try {
        std::unique_ptr<TConstructeurSquelette, FreeObjectDeleter> constructeur(
            NewObject<TConstructeurSquelette>(squelette.get(), ADecoupeur));
        FFlux->SetPosition(0);
        LireEnteteAvecSquelette(0, constructeur.get(), false);
        TCustomNetDonnee* donnee = nullptr;
        TCommandeModification* commande = nullptr;
        // Noted before the tag is consumed, because the Lire methods see only what comes after it.
        // For the first command of a batch this is the start of the frame, which CommandeSuivante
        // steps over later.
        constructeur->FPositionSignature = FFlux->GetPosition();
        while (NetDonneeSuivante()) {
            LireNetDonneeAvecSquelette(donnee, constructeur.get());
            constructeur->FPositionSignature = FFlux->GetPosition();
        }
        while (CommandeSuivante()) {
            LireCommandeAvecSquelette(commande, constructeur.get());
            constructeur->FPositionSignature = FFlux->GetPosition();
        }
        // a map that stopped at damage would drop the valid batches after it
        if (FPositionEndommagee >= 0) throw EExceptionLectureStream(MessageEndommage());
    } catch (...) {
        FFlux->SetPosition(position);
        throw;
    }
    // The source position is restored on success as on failure. The skeleton returned belongs to
    // the caller.
    FFlux->SetPosition(position);
    return squelette.release();
}

void TNetDatabaseFormatter::EcrireDepuisSquelette(TSqueletteNetFichier* ASquelette, IFormatter* ADestination,
                                                  const QStringList& AExclus, TypeGenresElementSquelette AGenres)
{
    using G = TypeGenreElementSquelette;
    const int64_t position = FFlux->GetPosition();
    // An empty AGenres keeps every kind of element. AExclus applies by name, and only to data
    // blocks.
    const auto retenu = [&](G AGenre) { return AGenres.EstVide() || AGenres.Contient(AGenre); };
    const auto exclu = [&](const TElementSquelette* AElement) {
        return AElement->FGenre == G::GES_NetDonnee && AExclus.contains(AElement->FNom);
    };
    try {
        if (retenu(G::GES_EnteteNetFichier)) {
            // The headers are rebuilt from the skeleton's fields instead of being copied, because
            // the block count can change. Their order must match what LireEnteteVersion reads.
            ADestination->EcrireWord(ASquelette->FEnteteNetFichier.Signature);
            ADestination->EcrireByte(ASquelette->FEnteteNetFichier.VersionFichier);
            ADestination->EcrireByte(ASquelette->FEnteteNetFichier.SousVersionFichier);
            ADestination->EcrireInteger(int32_t(ASquelette->FProduitEcrivain));
            ADestination->EcrireInteger(int32_t(ASquelette->FTypeLogicielEcrivain));
            ADestination->EcrireInteger(int32_t(ASquelette->FPaysDistribution));
            ASquelette->FVersionBase.Serialiser(ADestination);
        }
        if (retenu(G::GES_EnteteNetBase) && ASquelette->FGestionEnteteNetBase) {
            TypeEnteteNetBase entete = ASquelette->FEnteteNetBase;
            // the blocks actually left out, so that the count announced is the count written
            int32_t exclus = 0;
            for (const auto& e : ASquelette->FElementsSquelette)
                if (exclu(e.get())) ++exclus;
            // Names in AExclus that match no block do not lower the count: 12 blocks and two
            // names, one of them present, give 11.
            entete.NombreNetDonnees = ASquelette->GetNombreElements({G::GES_NetDonnee}) - exclus;
            const QByteArray octets = entete.EnOctets();
            ADestination->EcrireBuffer(octets.constData(), octets.size());
            const QByteArray marqueur = ConstantesBase::MarqueurBlocChiffrement();
            ADestination->EcrireBuffer(marqueur.constData(), marqueur.size());
            const auto& gestion = ASquelette->FGestionSecretChiffrement;
            ADestination->EcrireBytes(gestion ? gestion->EnregistrerSecret(0.0, StrategieDepuisMode(2), 0) : QByteArray());
        }
        TStream* destination = ADestination->GetFlux();
        QByteArray morceau;
        for (const auto& e : ASquelette->FElementsSquelette) {
            if (!retenu(e->FGenre) || exclu(e.get())) continue;
            // Elements are copied raw, in skeleton order, without decoding. Working by chunks
            // bounds the memory used even for a very large block.
            FFlux->SetPosition(e->FDebut);
            for (int64_t reste = e->FTaille; reste > 0;) {
                const int64_t n = std::min(reste, TailleMorceauCopie);
                morceau.resize(qsizetype(n));
                // A short read or a short write both stop the copy, since the sizes already inside
                // the block would no longer match its content.
                if (FFlux->Read(morceau.data(), n) != n || destination->Write(morceau.constData(), n) != n)
                    throw EExceptionEcritureFichier(LoadResString(STailleEcriteNonValide));
                reste -= n;
            }
        }
    } catch (...) {
        FFlux->SetPosition(position);
        throw;
    }
    FFlux->SetPosition(position);
}
