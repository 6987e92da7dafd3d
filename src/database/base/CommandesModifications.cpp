/*
 * Writes modification commands as length-prefixed binary blocks and replays flows of such blocks
 * on the objects they name. TLectureEcritureCommandesModifications holds two stream and formatter
 * pairs: SerialiserCommande turns a command into bytes through one, and Rejouer reads blocks back
 * through the other and applies them to their targets. Flows that cannot run yet, because of a
 * local transaction, a locked update or a replay under way, wait in two queues that later calls
 * drain. The formatter remembers the last class it wrote and read, so runs of one command class
 * skip the registry. TGestionNotificationsCommandesModifications feeds incoming flows to the
 * reader.
 */
#include "database/base/CommandesModifications.h"
#include "database/base/CommandesArticles.h"
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "database/base/NetBase.h"
#include "core/ConversionDynamique.h"
#include "core/Diagnostic.h"
#include "core/Format.h"
#include "serialisation/invocation/InfoServiceInvocable.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "serialisation/parametres/Parametres.h"
#include <QScopeGuard>
#include <algorithm>
#include <cstring>

VW_RESOURCESTRING(SErreurSerialisationNetDonnee, "Erreur de sérialisation NetDonnee %s");
VW_RESOURCESTRING(SErreurDeserialisationNetDonnee, "Erreur de désérialisation NetDonnee %s");
VW_RESOURCESTRING(SLireCommandeErreurChargement, "LireCommande %s : Erreur chargement");
VW_RESOURCESTRING(SCibleCommandeInconnue, "La cible de commande %s est inconnue");
VW_RESOURCESTRING(SContexteCommandeRefusee, "Commande refusée sur %s");
VW_RESOURCESTRING(SContexteNotificationNonLivree, "Notification non livrée");
VW_RESOURCESTRING(SMethodeNonDeclaree, "Méthode %d non déclarée par le service %s");
VW_RESOURCESTRING(SRappelSansNumero, "Rappel sans numéro d'appel");
VW_RESOURCESTRING(SContexteAbonneCommandes, "Abonné à l'exécution des commandes");

namespace {

// Used for encodings other than UTF-8 and Latin-1, where the marker has to go through the
// formatter's own string routines instead of being copied or compared as MarqueCommande.
const QString BlocCommande = QStringLiteral("CMD");
// "CMD" as the binary formatter writes a string in UTF-8 or Latin-1: its length, then its bytes
constexpr char MarqueCommande[] = {3, 0, 0, 0, 'C', 'M', 'D'};
const QString NomTagParametres = QStringLiteral("MP");
const QString NomTagNotification = QStringLiteral("NO");
constexpr TGUID GuidTagParametres = TGUID::Parse("{D3580BD0-AD6B-4EFC-9406-D80C72135C16}");
constexpr TGUID GuidTagNotification = TGUID::Parse("{5F6D5B7A-1ABB-449E-8317-69ADDCC5DD77}");

// Declared noreturn so that callers can use it as the last word of a check, with no return value
// or else branch after it.
[[noreturn]] void ErreurLectureFluxCommandes()
{
    throw ERangeError(LoadResString(SErreurLectureDuFlux));
}

// ANombre raw bytes that the stream announced: checked against what remains before anything
// is allocated; a stream that cannot tell grows with what actually arrives.
QByteArray LireOctetsAnnonces(IFormatter* AFormateur, int32_t ANombre)
{
    if (ANombre < 0) ErreurLectureFluxCommandes();
    if (ANombre == 0) return {};
    const int64_t restant = OctetsRestantsFormateur(AFormateur);
    // A negative answer means that the stream cannot tell how much is left. The length then stays
    // unverified, and the chunked loop below takes over from the single allocation.
    if (restant >= 0) {
        if (ANombre > restant) ErreurLectureFluxCommandes();
        QByteArray b(ANombre, Qt::Uninitialized);
        AFormateur->LireBuffer(b.data(), ANombre);
        return b;
    }
    // With 150000 bytes announced, the array grows by 65536, then 65536, then 18928, and each
    // chunk is read before the next one is allocated.
    constexpr qsizetype morceau = 64 * 1024;
    QByteArray b;
    while (b.size() < ANombre) {
        const qsizetype debut = b.size();
        b.resize(debut + std::min<qsizetype>(morceau, ANombre - debut));
        AFormateur->LireBuffer(b.data() + debut, b.size() - debut);
    }
    return b;
}

// Mirror of LireOctetsAnnonces: the length, then the raw bytes. An empty array is just the length
// 0, for which the reader returns without touching the stream again.
void EcrireOctetsAnnonces(IFormatter* AFormateur, const QByteArray& AOctets)
{
    AFormateur->EcrireInteger(int32_t(AOctets.size()));
    if (!AOctets.isEmpty()) AFormateur->EcrireBuffer(AOctets.constData(), AOctets.size());
}

RefPtr<IResultat> ResultatDe(const std::exception& E)
{
    // An exception that carries its own result keeps it, with whatever detail it holds. One whose
    // result is null falls through to the plain text error below. The const_cast is needed because
    // GetResultat is not a const method.
    if (const auto* r = dynamic_cast<const IExceptionAvecResultat*>(&E))
        if (RefPtr<IResultat> res = const_cast<IExceptionAvecResultat*>(r)->GetResultat()) return res;
    return RefPtr<IResultat>(NewObject<TErreur>(TexteException(E)));
}

// Runs one step and brings a returned result and a thrown std::exception to the same form, filed
// under AErreur with the object's name. Since such an exception stops here, the caller goes on to
// its next step and can report several failures together.
template <typename F>
void EtapeNetDonnee(F&& AEtape, RefPtr<IErreur>& AErreur, const QString& AFormat, const QString& ANom)
{
    RefPtr<IResultat> r;
    try {
        r = AEtape();
    } catch (const std::exception& E) {
        r = ResultatDe(E);
    }
    if (r) AjouterResultatFilleFmt(r.Get(), AErreur, AFormat, {ANom});
}

// Runs both through GDeclarationsCommandes and through DeclarerClassesCommandesModifications, so a
// declaration added here must bear being made twice.
void DeclarerClassesCommandes()
{
    // "MP" commands carry typed parameters, re-created by their class names
    DeclarerClassesParametres();
    TSingletonMetaInfo::GetMetaInfo<IAvecAliasCommande>();
    TSingletonMetaInfo::GetMetaInfo<IAliasCommande>();
    TCommandeModificationParametreBase::DeclarerMetaInfoClasse();
    TCommandeNotification::DeclarerMetaInfoClasse();
    DeclarerExceptionsNet();
}

const TDeclarationsDemarrage GDeclarationsCommandes(&DeclarerClassesCommandes);

} // namespace

void DeclarerClassesCommandesModifications()
{
    DeclarerClassesCommandes();
}

// Ties a command class to its alias in both directions: the class leads to the alias that
// EcrireMetaInfo writes, and the alias leads back, by class name, to the class that
// LireMetaInfoTenue returns. A link already present is kept. If two classes are tied to one alias,
// both are written under it, but reading gives the first.
void LierCommandeEtAlias(IMetaInfoClasse* AMetaInfoClasse, const RefPtr<IMetaInfo>& AMetaInfoAlias)
{
    if (Interroger<IAvecAliasCommande>(AMetaInfoClasse)) return;
    AMetaInfoClasse->AjouterExtension(IAvecAliasCommande::IID, NewObject<TDelegueAvecAliasCommande>(AMetaInfoAlias.Get()));
    if (!Interroger<IAliasCommande>(AMetaInfoAlias))
        AMetaInfoAlias->AjouterExtension(IAliasCommande::IID, NewObject<TDelegueAliasCommande>(AMetaInfoClasse->GetNom()));
}

// ---- TCustomNetDonnee

TCustomNetDonnee::TCustomNetDonnee(TObject* ANetBase, const QString& ANom)
    : inherited(false), FSurSuppression(TInvocateurMultiple::CreerPourType<TOnDeleteCustomNetDonnee>(
                            TypeGestionExceptionInvocationMultiple::geiPoursuivre)),
      FNom(ANom), FNetBase(ANetBase)
{
}

// Subscribers receive the pointer while this base destructor runs. Derived parts are already gone
// by then, so the object can be used only as a TCustomNetDonnee.
TCustomNetDonnee::~TCustomNetDonnee()
{
    if (FSurSuppression) FSurSuppression->Invoquer()(this);
}

void TCustomNetDonnee::SetEnvoiPartiel(bool AValeur)
{
    // The hooks run on a change of value, not on each call: setting true twice and then false once
    // gives one DebutEnvoiPartiel and one FinEnvoiPartiel. The setting does not nest.
    if (AValeur == FEnvoiPartiel) return;
    FEnvoiPartiel = AValeur;
    if (AValeur) DebutEnvoiPartiel();
    else FinEnvoiPartiel();
}

// The four steps run in order even when an earlier one fails with a std::exception, so
// ApresSerialisation still gets its turn after AvantSerialisation. The collected failures are
// thrown at the end, when part of the data may already be in the stream.
void TCustomNetDonnee::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation)
{
    const RefPtr<IContexteSerialisation> contexte = AFormateur->GetContexteSerialisation();
    const QString format = LoadResString(SErreurSerialisationNetDonnee);
    RefPtr<IErreur> erreur;
    EtapeNetDonnee([&] { return AvantSerialisation(); }, erreur, format, FNom);
    EtapeNetDonnee([&] { return EcrireEntete(AFormateur, contexte.Get()); }, erreur, format, FNom);
    EtapeNetDonnee([&] { return EcrireDonnee(AFormateur, contexte.Get()); }, erreur, format, FNom);
    EtapeNetDonnee([&] { return ApresSerialisation(); }, erreur, format, FNom);
    if (erreur) throw EExceptionSerializationNetDonnee(erreur.Get());
}

// Same scheme as Serialiser. An override of ApresDeserialisation must cope with data that is
// partly loaded, because it is called even when reading the header or the body failed.
void TCustomNetDonnee::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation)
{
    const RefPtr<IContexteSerialisation> contexte = AFormateur->GetContexteSerialisation();
    const QString format = LoadResString(SErreurDeserialisationNetDonnee);
    RefPtr<IErreur> erreur;
    EtapeNetDonnee([&] { return AvantDeserialisation(); }, erreur, format, FNom);
    EtapeNetDonnee([&] { return LireEntete(AFormateur, contexte.Get()); }, erreur, format, FNom);
    EtapeNetDonnee([&] { return LireDonnee(AFormateur, contexte.Get()); }, erreur, format, FNom);
    EtapeNetDonnee([&] { return ApresDeserialisation(); }, erreur, format, FNom);
    if (erreur) throw EExceptionDeserializationNetDonnee(erreur.Get());
}

// ---- TCommandeModification

void TCommandeModification::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    // Under another format nothing is written and no error is raised. Subclasses extend
    // EcrireContenu and LireContenu, calling the base version first, so that the target's name
    // opens the content.
    if (AFormat->HeriteDe(TFSFichierCommandes::Classe())) EcrireContenu(AFormateur, AFormateur->GetContexteSerialisation().Get());
}

void TCommandeModification::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    if (AFormat->HeriteDe(TFSFichierCommandes::Classe())) LireContenu(AFormateur, AFormateur->GetContexteSerialisation().Get());
}

void TCommandeModification::EcrireContenu(IFormatter* AFormateur, IContexteSerialisation*)
{
    // A command without a target is written with an empty name, which keeps the field present for
    // the reader.
    AFormateur->EcrireString(FCible ? FCible->Nom() : QString());
}

void TCommandeModification::LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    // The cast gives null when the formatter is of another class, and LireCible then goes straight
    // to decoding the name as a string.
    LireCible(AFormateur, AContexte, ConversionDynamique<TFormateurFluxCommandes>(AFormateur));
}

void TCommandeModification::LireCible(IFormatter* AFormateur, IContexteSerialisation* AContexte, TFormateurFluxCommandes* AFlux)
{
    // every command of a replayed flow names its target: the name's bytes are looked up where
    // they lie, and only a name the base cannot tell from its bytes is decoded
    if (AFlux) {
        // A view into the stream's own memory, taken without moving the position. If the lookup
        // misses, LireString below therefore still finds the whole name, length included.
        QByteArrayView octets;
        if (AFlux->OctetsChaineSuivante(octets))
            if (const auto* contexte = ConversionDynamique<TContexteSerialisationNetBase>(AContexte))
                if (TCustomNetDonnee* d = contexte->NetDonneeParOctets(octets, AFlux->MemoCible())) {
                    // The position moves only once the target is found, past the same bytes that
                    // were looked up.
                    AFlux->PasserChaine(octets);
                    FCible = d;
                    return;
                }
    }
    const QString nom = AFormateur->LireString();
    TObject* o = nullptr;
    // The static_cast below rests on this test. A missing context, an unknown name, a null object
    // and an object of another class are all refused with the same message, in which the name is
    // shortened because it comes from the stream.
    if (!AContexte || !AContexte->TryGetObjet(nom, o) || !o || !o->InheritsFrom(TCustomNetDonnee::StaticClass()))
        throw Exception(Format(LoadResString(SCibleCommandeInconnue), {TexteCourtPourMessage(nom)}));
    FCible = static_cast<TCustomNetDonnee*>(o);
}

// Hands the command to its target, which decides how to carry it out. FCible must be set by now:
// LireCible either sets it or throws.
RefPtr<IResultat> TCommandeModification::Appliquer()
{
    return FCible->ExecuterCommande(this);
}

// ---- TCommandeModificationParametreBase

TCommandeModificationParametreBase::TCommandeModificationParametreBase(TCustomNetDonnee* ACible, const QString& ANomParametres,
                                                                       int32_t ANumero,
                                                                       const QList<RefPtr<ICustomParametre>>& AParametres)
    : TCommandeModification(ACible, {TypeActionCommandeSerialisee::ACS_EcritureDansFichier,
                                     TypeActionCommandeSerialisee::ACS_DiffusionClient}),
      FNomParametres(ANomParametres), FNumero(ANumero)
{
    for (const RefPtr<ICustomParametre>& p : AParametres) FParametres.Ajouter(p.Get());
}

RefPtr<IMetaInfo> TCommandeModificationParametreBase::GetMetaInfo()
{
    // The fixed GUID and short name identify this command class. EcrireContenu and LireContenu
    // handle the content alone, after this tag.
    return TSingletonMetaInfo::GetMetaInfo(GuidTagParametres, NomTagParametres);
}

void TCommandeModificationParametreBase::EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    TCommandeModification::EcrireContenu(AFormateur, AContexte);
    AFormateur->EcrireString(FNomParametres);
    AFormateur->EcrireInteger(FNumero);
    AFormateur->EcrireInteger(FParametres.Count());
    // The names go first as one group, then the parameters as another. LireContenu pairs them by
    // position, so both loops must walk the collection in the same order. Two parameters A and B
    // give 2, "A", "B", then the object of A and the object of B.
    for (auto it = FParametres.Valeurs().cbegin(); it != FParametres.Valeurs().cend(); ++it) AFormateur->EcrireString(it.key());
    for (const RefPtr<ICustomParametre>& p : FParametres.Valeurs()) AFormateur->SerialiserInterface(p.Get(), TFSElements::Classe());
}

void TCommandeModificationParametreBase::LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    TCommandeModification::LireContenu(AFormateur, AContexte);
    FNomParametres = AFormateur->LireString();
    FNumero = AFormateur->LireInteger();
    // each parameter takes at least its name's length and its class name's length
    const int32_t n = LireNombreElements(AFormateur, 8);
    QStringList noms;
    for (int32_t i = 0; i < n; ++i) noms << AFormateur->LireString();
    for (int32_t i = 0; i < n; ++i) {
        const RefPtr<ICustomParametre> p = AFormateur->DeserialiserInterfaceDe<ICustomParametre>(TFSElements::Classe());
        // A null parameter would leave a name with nothing to attach it to, so the flow is treated
        // as damaged.
        if (!p) ErreurLectureFluxCommandes();
        // The name travels apart from the object, so it is put back on the parameter here as well
        // as used as its key below.
        p->SetNom(noms[i]);
        FParametres.AjouterSous(noms[i], p.Get());
    }
}

// ---- TCommandeNotification

RefPtr<IMetaInfo> TCommandeNotification::GetMetaInfo()
{
    return TSingletonMetaInfo::GetMetaInfo(GuidTagNotification, NomTagNotification);
}

// The order of the fields is the format itself: LireContenu reads them back one by one with
// nothing to mark them, so a change here needs the same change there.
void TCommandeNotification::EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    TCommandeModification::EcrireContenu(AFormateur, AContexte);
    AFormateur->EcrireGUID(FGuidService);
    AFormateur->EcrireInteger(FIndiceMethode);
    EcrireOctetsAnnonces(AFormateur, FParametres);
    EcrireOctetsAnnonces(AFormateur, FDonneesAnnexes);
    // The flags travel as a signed integer and are cast back on reading. A set of flags with the
    // top bit on is written as a negative number and comes back with the same bits.
    AFormateur->EcrireInteger(int32_t(FAutorisations));
    AFormateur->EcrireInteger(int32_t(FDestinataires.size()));
    for (const TGUID& g : FDestinataires) AFormateur->EcrireGUID(g);
    AFormateur->EcrireInteger(FNumeroAppel);
}

void TCommandeNotification::LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    TCommandeModification::LireContenu(AFormateur, AContexte);
    FGuidService = AFormateur->LireGUID();
    FIndiceMethode = AFormateur->LireInteger();
    // The inner LireInteger supplies the length and is evaluated before the call, so the length is
    // consumed ahead of the bytes it announces.
    FParametres = LireOctetsAnnonces(AFormateur, AFormateur->LireInteger());
    FDonneesAnnexes = LireOctetsAnnonces(AFormateur, AFormateur->LireInteger());
    FAutorisations = uint32_t(AFormateur->LireInteger());
    // 16 is the size of a GUID in bytes, the least room one recipient can take. It lets the
    // announced count be checked against what the stream still holds.
    const int32_t d = LireNombreElements(AFormateur, 16);
    // The object may be read again for a later command, so the recipients of the previous one must
    // not remain.
    FDestinataires.clear();
    // The list is enlarged by the first callback and filled by the second over the range from
    // debut up to but not including fin, so the fill relies on the resize having covered that
    // range.
    LireElementsAnnonces(
        AFormateur, d, [&](int64_t n) { FDestinataires.resize(qsizetype(n)); },
        [&](int64_t debut, int64_t fin) {
            for (int64_t i = debut; i < fin; ++i) FDestinataires[qsizetype(i)] = AFormateur->LireGUID();
        });
    FNumeroAppel = AFormateur->LireInteger();
}

// Delivers only when Rejouer has marked the command as deliverable and this client is among the
// recipients; otherwise it returns without a word. The service route is tried first, so a command
// with both flags set does not reach the callback route, and one with neither does nothing.
void TCommandeNotification::Delivrer(IInterlocuteur* AInterlocuteur)
{
    if (!FLivrable || !AInterlocuteur) return;
    if (!FDestinataires.contains(AInterlocuteur->GetIdentifiant())) return;
    if (FAutorisations & AutorisationNotificationCS) {
        TGestionnaireInvocateursMultiplesCS* cs = AInterlocuteur->GetGestionnaireInvocateursMultiplesCS();
        if (!cs) return;
        RefPtr<IInfoServiceInvocable> info;
        // The loop does not stop at a match: if several proxies of the service have a description,
        // the last one is used. It serves only to check the method number below.
        for (const RefPtr<IProxyServiceInvocable>& p : cs->TableauProxies(0xFFFFFFFF))
            if (p->GetService() == FGuidService)
                if (const auto a = Interroger<IAvecInfoServiceInvocable>(p)) info = a->GetInfoService();
        if (!info) return;   // no handler of that service here
        // methods 0 to 2 are those of every interface
        if (FIndiceMethode < 3 || FIndiceMethode >= info->GetNombreMethodes()) {
            SignalerExceptionIgnoree(LoadResString(SContexteNotificationNonLivree),
                                     Format(LoadResString(SMethodeNonDeclaree), {FIndiceMethode, FGuidService.ToString()}));
            return;
        }
        // A proxy that is no longer registered when the call is made is treated like a service
        // without a handler. Other exceptions go on to the caller.
        try {
            cs->InvoquerService(FGuidService, FIndiceMethode, FParametres, FDonneesAnnexes,
                                AInterlocuteur->GetGestionDonneesAnnexes().Get(),
                                AInterlocuteur->GetContexteSerialisation().Get(), FAutorisations);
        } catch (const EProxyNonRecense_GraveNePasIgnorer&) {
        }
    } else if (FAutorisations & AutorisationCallback) {
        // the number 0 would end every waiting call
        if (FNumeroAppel <= 0) {
            SignalerExceptionIgnoree(LoadResString(SContexteNotificationNonLivree), LoadResString(SRappelSansNumero));
            return;
        }
        const RefPtr<IGestionnaireReponsesServicesInvocables> reponses = AInterlocuteur->GetGestionnaireReponses();
        if (!reponses) return;
        // On this route the value -1 stands for an interrupted call. It ends the wait without an
        // answer, and the parameters are not looked at.
        if (FIndiceMethode == -1)
            reponses->Interrompre(FNumeroAppel, false, QString());
        else
            reponses->RecevoirReponse(FNumeroAppel, FIndiceMethode, AInterlocuteur->GetContexteSerialisation().Get(),
                                      FParametres, FAutorisations);
    }
}

// ---- TFormateurFluxCommandes

TFormateurFluxCommandes::TFormateurFluxCommandes(TStream* AFlux, const QString& ANomFichier)
    : inherited(QStringConverter::Utf8, AFlux, false), FNomFichier(ANomFichier)
{
    // The class is compared exactly instead of with InheritsFrom: a derived stream could read in
    // its own way, which direct access to the memory would bypass. For any other stream
    // FFluxMemoire stays as it was, and the methods below use the general path when it is null.
    const TClass c = FFlux->ClassType();
    if (c == TMemoryStream::StaticClass() || c == TBytesStream::StaticClass()) FFluxMemoire = static_cast<TMemoryStream*>(FFlux);
}

void TFormateurFluxCommandes::EcrireMetaInfo(IMetaInfo* AMetaInfo)
{
    // A journal writes the same few classes again and again: the bytes of the last one are kept.
    if (AMetaInfo && AMetaInfo == FDerniereClasseEcrite.Get() && GetEncodage() == FEncodageDerniereClasseEcrite) {
        EcrireBuffer(FOctetsDerniereClasseEcrite.constData(), FOctetsDerniereClasseEcrite.size());
        return;
    }
    // only here is the registry consulted: the lock is taken for it alone
    TVerrouMetaInfo verrou;
    const int64_t debut = FFlux->GetPosition();
    // A class tied to an alias is written under the alias, which LireMetaInfoTenue turns back into
    // the class.
    if (const auto alias = Interroger<IAvecAliasCommande>(AMetaInfo))
        TBinaryFormatter::EcrireMetaInfo(alias->GetMetaInfoAlias().Get());
    else
        TBinaryFormatter::EcrireMetaInfo(AMetaInfo);
    // Forgotten before the new tag is examined, so that one that cannot be kept leaves no class
    // paired with older bytes.
    FDerniereClasseEcrite = nullptr;
    const auto* memoire = dynamic_cast<TMemoryStream*>(FFlux);
    const int64_t fin = FFlux->GetPosition();
    if (AMetaInfo && memoire && fin > debut && fin - debut <= TailleMaxTagMemorise) {
        // This constructor copies the bytes, so the memory of the tag outlives the stream being
        // emptied between two commands.
        FOctetsDerniereClasseEcrite = QByteArray(memoire->Memory() + debut, qsizetype(fin - debut));
        FDerniereClasseEcrite = AMetaInfo;
        FEncodageDerniereClasseEcrite = GetEncodage();
    }
}

RefPtr<IMetaInfo> TFormateurFluxCommandes::LireMetaInfo()
{
    return RefPtr<IMetaInfo>(LireMetaInfoTenue());
}

// Returns the class without adding a reference: FDerniereClasse holds it, so the pointer is good
// only until another tag is read. LireMetaInfo wraps it for callers that need to keep it.
IMetaInfo* TFormateurFluxCommandes::LireMetaInfoTenue()
{
    // The same bytes as the last tag stand for the same class: compared in place, they spare
    // decoding the name and looking it up.
    if (const qsizetype n = FOctetsDernierTag.size()) {
        bool memes;
        if (FFluxMemoire) {
            const int64_t p = FFluxMemoire->PositionMemoire();
            memes = p >= 0 && FFluxMemoire->TailleMemoire() - p >= n
                    && std::memcmp(FFluxMemoire->Memory() + p, FOctetsDernierTag.constData(), size_t(n)) == 0;
            if (memes) FFluxMemoire->AvancerMemoire(n);
        } else {
            const int64_t p = FFlux->GetPosition();
            // The buffer is large enough for n because a tag longer than TailleMaxTagMemorise is
            // not remembered further down.
            char lus[TailleMaxTagMemorise];
            memes = FFlux->Read(lus, n) == n && std::memcmp(lus, FOctetsDernierTag.constData(), size_t(n)) == 0;
            // The bytes read for the comparison are given back, since the full reading below must
            // start at the beginning of the tag.
            if (!memes) FFlux->SetPosition(p);
        }
        if (memes) {
            // The capture asked for by LireCommande serves for one class, the first one read.
            // Clearing the flag here keeps the objects inside the command from replacing its
            // class.
            if (std::exchange(FCapturerMetaInfo, false)) FMetaInfoCommande = FDerniereClasse;
            return FDerniereClasse.Get();
        }
    }
    const int64_t debut = FFlux->GetPosition();
    // Taken and cleared before the tag is decoded, so that the request is spent even if decoding
    // throws or gives null.
    const bool capturer = std::exchange(FCapturerMetaInfo, false);
    RefPtr<IMetaInfo> d;
    {
        TVerrouMetaInfo verrou;
        d = TBinaryFormatter::LireMetaInfo();
        if (!d) return nullptr;
        // When the decoded tag is the one already known, FDerniereClasse is still its class and
        // the alias need not be resolved again.
        if (d != FDernierTag) {
            RefPtr<IMetaInfo> classe = d;
            if (const auto alias = Interroger<IAliasCommande>(d)) {
                classe = alias->GetMetaInfoCommande();
                // An alias whose command class cannot be found is an error. It is raised before
                // the two fields below change, so they keep describing the same tag.
                if (!classe) ErreurLectureFluxCommandes();
            }
            FDernierTag = d;
            FDerniereClasse = classe;
        }
    }
    const int64_t fin = FFlux->GetPosition();
    // FDerniereClasse may just have changed. Old bytes left here would then match an old tag and
    // return the new class, so they go even if the new tag turns out too long to keep.
    FOctetsDernierTag.clear();
    if (fin - debut > 0 && fin - debut <= TailleMaxTagMemorise) {
        FOctetsDernierTag.resize(qsizetype(fin - debut));
        // Goes back over the tag just decoded to take its raw bytes. A short read gives up the
        // shortcut only, and the position is put back after the tag in both cases.
        FFlux->SetPosition(debut);
        if (FFlux->Read(FOctetsDernierTag.data(), FOctetsDernierTag.size()) != FOctetsDernierTag.size()) FOctetsDernierTag.clear();
        FFlux->SetPosition(fin);
    }
    if (capturer) FMetaInfoCommande = FDerniereClasse;
    return FDerniereClasse.Get();
}

// Appends one block: the marker, a 32-bit size and the object. The size is known only afterwards,
// so a 0 is written first and replaced at the end.
void TFormateurFluxCommandes::EcrireCommande(TCommandeModification* ACommande)
{
    try {
        FFlux->Seek(0, TSeekOrigin::soEnd);
        // the marker's bytes are the same in UTF-8 and Latin-1 (see CommandeSuivante): written
        // with the Int32 0 that stands for the size until the command is written
        int64_t p;
        if (GetEncodage() == QStringConverter::Utf8 || GetEncodage() == QStringConverter::Latin1) {
            // Zero-filled, so the four bytes after the marker already form the provisional size,
            // and the marker and the size go out in one write.
            char debut[sizeof MarqueCommande + 4] = {};
            std::memcpy(debut, MarqueCommande, sizeof MarqueCommande);
            p = FFlux->GetPosition() + int64_t(sizeof MarqueCommande);
            EcrireBuffer(debut, sizeof debut);
        } else {
            EcrireString(BlocCommande);
            p = FFlux->GetPosition();
            EcrireInteger(0);
        }
        IInterface* objet = ACommande;
        // The journal's usual class answers the command format itself (no container answers
        // for it, no look-up of its own): written as SerialiserInterface does, without asking
        // the object for the interface per command. Any other goes through the format.
        if (ACommande->ClassType() == TCommandeModificationArticleElementaire::StaticClass() && !ACommande->GetConteneur()) {
            EcrireDebutElement(QStringLiteral("Objet"));
            // A guard rather than a plain call, so that the element is closed even if writing the
            // content throws.
            const auto finElement = qScopeGuard([this] { EcrireFinElement(); });
            EcrireMetaInfo(MetaInfoClasseEcrite(objet));
            // what Serialiser (final) does with the command format, the context taken as held here
            static_cast<TCommandeModificationArticleElementaire*>(ACommande)->EcrireContenuBinaire(this, FContexteSerialisation.Get());
        } else {
            SerialiserInterface(objet, TFSFichierCommandes::Classe());
        }
        const int64_t fin = FFlux->GetPosition();
        FFlux->SetPosition(p);
        // The size covers the object alone, without its own 4 bytes. For a block starting at 0, p
        // is 7 and the object starts at 11; if it takes 50 bytes, fin is 61 and 61 - 7 - 4 gives
        // 50.
        EcrireInteger(int32_t(fin - p - 4));
        FFlux->SetPosition(fin);
    } catch (const std::exception& E) {
        throw EExceptionEcritureCommande(TexteException(E));
    }
}

template <typename T>
bool TFormateurFluxCommandes::LireEnPlace(T& AValeur)
{
    // a binary formatter's numbers lie in the stream as in memory
    if (!FFluxMemoire) return false;
    const int64_t p = FFluxMemoire->PositionMemoire();
    if (p < 0 || FFluxMemoire->TailleMemoire() - p < int64_t(sizeof(T))) return false;
    std::memcpy(&AValeur, FFluxMemoire->Memory() + p, sizeof(T));
    FFluxMemoire->AvancerMemoire(int64_t(sizeof(T)));
    return true;
}

int32_t TFormateurFluxCommandes::LireEntierFlux()
{
    int32_t v;
    return LireEnPlace(v) ? v : LireInteger();
}

// On true the marker is consumed and LireCommande must follow. On false the position is back where
// it was, whether the flow has ended or other bytes lie there; Rejouer takes both as the end.
bool TFormateurFluxCommandes::CommandeSuivante()
{
    // asked before every command of a flow: the marker's bytes (length, then "CMD", the same in
    // UTF-8 and Latin-1) are compared in place rather than encoded and copied each time
    if (FEncodage != QStringConverter::Utf8 && FEncodage != QStringConverter::Latin1) return LireSiChaineEgale(BlocCommande);
    if (FFluxMemoire) {
        const int64_t p = FFluxMemoire->PositionMemoire();
        if (p < 0 || FFluxMemoire->TailleMemoire() - p < int64_t(sizeof MarqueCommande)
            || std::memcmp(FFluxMemoire->Memory() + p, MarqueCommande, sizeof MarqueCommande) != 0)
            return false;
        FFluxMemoire->AvancerMemoire(int64_t(sizeof MarqueCommande));
        return true;
    }
    const int64_t debut = FFlux->GetPosition();
    char lus[sizeof MarqueCommande];
    if (FFlux->Read(lus, sizeof lus) == int64_t(sizeof lus) && std::memcmp(lus, MarqueCommande, sizeof MarqueCommande) == 0) return true;
    FFlux->SetPosition(debut);
    return false;
}

// If the result is AReprise itself, the object was read again and ownership has not moved.
// Otherwise it is a new object that the caller must free, and AReprise is left unread.
TCommandeModification* TFormateurFluxCommandes::LireCommande(TCommandeModification* AReprise)
{
    const auto erreur = [this]() {
        const RefPtr<IResultat> r(NewObject<TErreur>(Format(LoadResString(SLireCommandeErreurChargement), {FNomFichier})));
        return EExceptionLectureStream(r.Get());
    };
    const int32_t taille = LireEntierFlux();
    const int64_t restant = FFlux->Restant();
    // The size is checked before it is used. A negative remainder means that the stream cannot
    // tell, and the check is then left to the comparison of the end position after reading.
    if (taille < 0 || (restant >= 0 && taille > restant)) throw erreur();
    const int64_t debut = FFlux->GetPosition();
    // a replay reads commands of one class again and again: the caller's is read again when the
    // block's class is the one it was made from
    if (AReprise && AReprise->ClassType() == FClasseLue) {
        // LireMetaInfo takes the registry's lock itself, only for a tag it must look up
        const IMetaInfo* d = LireMetaInfoTenue();
        if (d && d == FMetaInfoLue.Get()) {
            LireDebutElement(QStringLiteral("Objet"));
            // what Deserialiser (final) does with the command format, the context taken as held here
            AReprise->LireContenu(this, FContexteSerialisation.Get());
            LireFinElement();
            // The content must fill its block exactly: a size of 50 read with the object at 11 has
            // to end at 61. Reading less or more would put the next command out of step.
            if (FFlux->GetPosition() != debut + taille) throw erreur();
            return AReprise;
        }
        FFlux->SetPosition(debut);
    }
    // the description the command itself is made from, not those of the objects it holds
    FMetaInfoCommande = nullptr;
    FCapturerMetaInfo = true;
    // Clears the request if reading fails before a class is met. A flag left on would be answered
    // by some later, unrelated object.
    const auto finCapture = qScopeGuard([this] { FCapturerMetaInfo = false; });
    std::unique_ptr<TObject, FreeObjectDeleter> o(
        DeserialiserObjet(TFSFichierCommandes::Classe(), TExpectedKind{TCommandeModification::StaticClass(), nullptr}));
    if (!o || FFlux->GetPosition() != debut + taille) throw erreur();
    // These two fields describe the last command built anew. The next call compares them with
    // AReprise and with the tag it finds to decide whether the object can be read again.
    FClasseLue = o->ClassType();
    FMetaInfoLue = std::exchange(FMetaInfoCommande, nullptr);
    return static_cast<TCommandeModification*>(o.release());
}

// Gives a block of bytes without copying it. ABloc is only a view into the flow, and ASource holds
// the flow in memory, so the caller must keep ASource unchanged for as long as it uses ABloc. On
// false nothing has been consumed, and the caller can read the block in another way.
bool TFormateurFluxCommandes::LireBlocPartage(QByteArray& ABloc, QByteArray& ASource)
{
    // fromRawData's bytes have no data block to share: nobody keeps them past the replay
    if (FOctetsFlux.isEmpty() || !FOctetsFlux.data_ptr().isMutable()) return false;
    TMemoryStream* flux = FFluxMemoire;
    if (!flux) return false;
    // Positions in the stream are used as offsets into FOctetsFlux below. That holds only if the
    // stream reads from that very buffer and does not run past it.
    if (flux->Memory() != FOctetsFlux.constData() || flux->TailleMemoire() > FOctetsFlux.size()) return false;
    uint32_t longueur;
    const int64_t taille = LireEnPlace(longueur) ? longueur : LireLongWord();
    const int64_t position = flux->PositionMemoire();
    // The length is unsigned and held in 64 bits, so a large value cannot turn negative and pass
    // this test.
    if (position < 0 || taille > flux->TailleMemoire() - position) throw ERangeError(LoadResString(SErreurLectureDuFlux));
    // a replay's command read again holds this flow already: no reference taken and given back per command
    if (ASource.data_ptr().d_ptr() != FOctetsFlux.data_ptr().d_ptr() || !ASource.isSharedWith(FOctetsFlux)) ASource = FOctetsFlux;
    ABloc = QByteArray::fromRawData(ASource.constData() + position, qsizetype(taille));
    flux->AvancerMemoire(taille);
    return true;
}

// Looks at the next string without moving. The view stays good only while the stream's memory
// does, and PasserChaine must be called to step over the string.
bool TFormateurFluxCommandes::OctetsChaineSuivante(QByteArrayView& AOctets) const
{
    if (FEncodage != QStringConverter::Utf8) return false;
    const TMemoryStream* flux = FFluxMemoire;
    if (!flux) return false;
    const int64_t position = flux->PositionMemoire();
    const int64_t restant = flux->TailleMemoire() - position;
    if (position < 0 || restant < 4) return false;
    const char* p = flux->Memory() + position;
    int32_t n;
    std::memcpy(&n, p, 4);
    // Four bytes are taken by the length: with 10 left, a string of at most 6 bytes passes. A
    // length of 0 is also declined and left to LireString.
    if (n <= 0 || n > restant - 4) return false;
    AOctets = QByteArrayView(p + 4, n);
    return true;
}

void TFormateurFluxCommandes::PasserChaine(QByteArrayView AOctets)
{
    // The cast is unchecked, so this may only follow a successful OctetsChaineSuivante at the same
    // position, which proves the stream is in memory. A 5-byte string moves it by 9.
    static_cast<TMemoryStream*>(FFlux)->AvancerMemoire(4 + AOctets.size());
}

// ---- TLectureEcritureCommandesModifications

TLectureEcritureCommandesModifications::TLectureEcritureCommandesModifications(IContexteSerialisation* AContexteSerialisation,
                                                                               TBaseXi* ABaseXi)
    : FContexteSerialisation(AContexteSerialisation), FBaseXi(ABaseXi), FStreamTravail(NewObject<TBytesStream>()),
      FFormatter(NewObject<TFormateurFluxCommandes>(FStreamTravail)), FStreamEcriture(NewObject<TBytesStream>()),
      FFormatterEcriture(NewObject<TFormateurFluxCommandes>(FStreamEcriture))
{
    // Reading and writing have separate streams but share this context, so a command written
    // during a replay does not disturb the position of the flow being read.
    FFormatter->SetContexteSerialisation(AContexteSerialisation);
    FFormatterEcriture->SetContexteSerialisation(AContexteSerialisation);
}

TLectureEcritureCommandesModifications::~TLectureEcritureCommandesModifications()
{
    // Must come before the members are destroyed: FBlocCommandes gives back one reference only,
    // and those taken ahead would keep the block allocated for good. Each formatter is then freed
    // before the stream it works on.
    RendreReferencesAvance();
    FreeObject(FFormatterEcriture);
    FreeObject(FStreamEcriture);
    FreeObject(FFormatter);
    FreeObject(FStreamTravail);
}

TypeCommandeSerialisee TLectureEcritureCommandesModifications::SerialiserCommande(TCommandeModification* ACommande, bool ADifferer)
{
    TypeCommandeSerialisee r;
    // Marks where this command's deferred encryptions begin, so that placing or abandoning them
    // leaves those of earlier commands alone.
    const int32_t differes = FChiffrementsDifferes.Nombre();
    try {
        {
            const TChiffrementsDifferes::TOuverture ouverture(&FChiffrementsDifferes, FStreamEcriture);
            FFormatterEcriture->EcrireCommande(ACommande);
        }
        // The bytes leave the working stream for a block that stays put, and the deferred
        // encryptions are then attached to that copy. Both must be done before the stream is
        // emptied.
        r.Flux = CopierDansBloc(FStreamEcriture->Memory(), qsizetype(FStreamEcriture->TailleMemoire()));
        FChiffrementsDifferes.Placer(differes, r.Flux);
        r.Actions = ACommande->Actions();
    } catch (...) {
        // A command that fails takes its own deferred encryptions with it and leaves the stream
        // empty for the next one.
        FChiffrementsDifferes.Abandonner(differes);
        FStreamEcriture->Reinitialiser();
        throw;
    }
    // emptied but keeping its room for the next command
    FStreamEcriture->Reinitialiser();
    // With ADifferer the flow may be returned while its encryptions still wait. They are finished
    // here once the queue is full, or by a later call that does not defer.
    if (!ADifferer || FChiffrementsDifferes.Plein()) {
        try {
            FChiffrementsDifferes.Terminer();
        } catch (...) {
            // this command alone was waiting: its failure is reported here, and nothing handed
            // out before it lacks its records
            if (!ADifferer && differes == 0) FChiffrementsDifferes.OublierEchec();
            throw;
        }
    }
    return r;
}

// Copies the bytes after those of earlier commands in a shared block and returns a view that holds
// a reference to it. Many small commands thus share one allocation, and a replaced block lives on
// until its last view goes.
QByteArray TLectureEcritureCommandesModifications::CopierDansBloc(const char* AOctets, qsizetype ATaille)
{
    // a transaction's commands fit in one block, which the next transaction finds free again
    constexpr qsizetype TailleBlocInitiale = 4096;
    constexpr qsizetype TailleBlocMax = 16 * 1024 * 1024;
    constexpr int32_t ReferencesParPrise = 64;
    if (ATaille <= 0) return {};
    // free again once no view holds it: its references are then its own and those taken ahead
    if (QArrayData* d = FBlocCommandes.data_ptr().d_ptr(); d && d->ref_.loadAcquire() == 1 + FReferencesAvance) FBlocUtilise = 0;
    if (FBlocCommandes.size() - FBlocUtilise < ATaille) {
        // A block of 4096 with 4000 bytes used has 96 left, so a command of 200 moves on to a new
        // block of 8192. Doubling stops at 16 MiB, but a larger command still gets a block of its
        // own size.
        const qsizetype taille = std::min(std::max(FBlocCommandes.size() * 2, TailleBlocInitiale), TailleBlocMax);
        // The references taken ahead belong to the old block and must be given back while
        // FBlocCommandes still points to it.
        RendreReferencesAvance();
        FBlocCommandes = QByteArray(std::max(taille, ATaille), Qt::Uninitialized);
        FBlocUtilise = 0;
    }
    // written through the shared block: these bytes are in no view yet
    char* debut = const_cast<char*>(FBlocCommandes.constData()) + FBlocUtilise;
    std::memcpy(debut, AOctets, size_t(ATaille));
    FBlocUtilise += ATaille;
    // the next commands' room is asked for now: the block is larger than the processor's own
    // cache, and its lines would otherwise come one command at a time, as the copy waits
    {
        constexpr qsizetype Avance = 2048;
        const uintptr_t fin = reinterpret_cast<uintptr_t>(FBlocCommandes.constData()) + uintptr_t(FBlocCommandes.size());
        const uintptr_t de = (reinterpret_cast<uintptr_t>(debut) + uintptr_t(ATaille + Avance)) & ~uintptr_t(63);
        for (uintptr_t p = de; p < de + uintptr_t(ATaille) && p < fin; p += 64) __builtin_prefetch(reinterpret_cast<const void*>(p), 1);
    }
    QArrayData* d = FBlocCommandes.data_ptr().d_ptr();
    // One atomic addition pays for 64 views. The relaxed order is enough to add references, since
    // the block already holds one of its own.
    if (FReferencesAvance == 0) {
        d->ref_.fetchAndAddRelaxed(ReferencesParPrise);
        FReferencesAvance = ReferencesParPrise;
    }
    --FReferencesAvance;   // the view takes it over
    // Building the array from a data pointer adds no reference, which is why one was taken off the
    // reserve just above. Leaving out either half would free the block too early or not at all.
    return QByteArray(QByteArray::DataPointer(static_cast<QTypedArrayData<char>*>(d), debut, ATaille));
}

void TLectureEcritureCommandesModifications::RendreReferencesAvance()
{
    // the block's own reference stays: the count cannot reach zero here
    if (FReferencesAvance > 0) FBlocCommandes.data_ptr().d_ptr()->ref_.fetchAndSubRelaxed(FReferencesAvance);
    FReferencesAvance = 0;
}

bool TLectureEcritureCommandesModifications::TransactionLocaleOuverte() const
{
    IBaseTrans* t = FBaseXi ? FBaseXi->BaseTrans() : nullptr;
    return t && t->GetTransactionCourante();
}

// Exceptions from subscribers are reported and go no further, so a subscriber that fails cannot
// stop the replay that surrounds the notice.
void TLectureEcritureCommandesModifications::NotifierAbonnes(TGestionnaireInvocateursMultiples* AGestionnaireEvenement,
                                                             bool AAvant, bool AEstEmetteur)
{
    if (!AGestionnaireEvenement) return;
    try {
        if (const auto i = AGestionnaireEvenement->GetInvocateur<IAbonneExecutionCommandesSurClient>()) {
            if (AAvant) i->Invoquer()->SurAvantExecutionCommandes(AEstEmetteur);
            else i->Invoquer()->SurApresExecutionCommandes(AEstEmetteur);
        }
    } catch (const std::exception& E) {
        SignalerExceptionIgnoree(LoadResString(SContexteAbonneCommandes), TexteException(E));
    }
}

void TLectureEcritureCommandesModifications::Rejouer(const TFluxEnAttente& AFlux, TGestionnaireInvocateursMultiples* AGestionnaireEvenement,
                                                     bool AEstEmetteur, bool AIgnorerNotifications)
{
    // The two conditions are merged here, so a flow set aside below keeps the decision:
    // notifications refused now are not delivered when it is replayed later.
    const bool livraison = AFlux.Livraison && !AIgnorerNotifications;
    // A flow is replayed whole or not at all: none of its commands runs under a local transaction.
    if (TransactionLocaleOuverte()) {
        FBufferCommandesNonJoueesCarTransaction.push_back({AFlux.Flux, livraison});
        return;
    }
    NotifierAbonnes(AGestionnaireEvenement, true, AEstEmetteur);
    // While this is set, LireCommandes queues what it receives. A command whose effects bring in
    // another flow therefore cannot start a second replay on the same stream and formatter.
    FRejeuEnCours = true;
    FStreamTravail->Reinitialiser(AFlux.Flux);
    // The formatter gets the same array as the stream, which lets LireBlocPartage hand out views
    // of it. The guard takes it back on every way out, so the formatter does not hold the flow
    // after the replay.
    FFormatter->SetOctetsFlux(AFlux.Flux);
    const auto oublier = qScopeGuard([this] { FFormatter->SetOctetsFlux({}); });
    try {
        int64_t debutBloc = 0;
        // the last command applied, read again for the next one of its class
        std::unique_ptr<TCommandeModification, FreeObjectDeleter> reprise;
        bool repriseNotification = false;
        while (FFormatter->CommandeSuivante()) {
            TCommandeModification* lue = FFormatter->LireCommande(reprise.get());
            // The same pointer means that the kept object was filled again, so ownership moves out
            // of reprise. With nothing kept, reprise is null while lue is not, and the command
            // counts as new.
            const bool relue = lue == reprise.get();
            std::unique_ptr<TCommandeModification, FreeObjectDeleter> commande(relue ? reprise.release() : lue);
            // asked of every command of a flow: the class is checked rather than cast dynamically,
            // and a command read again keeps the class it was checked as
            const bool estNotification =
                relue ? repriseNotification : commande->InheritsFrom(TCommandeNotification::StaticClass());
            if (estNotification) {
                auto* notification = static_cast<TCommandeNotification*>(commande.get());
                if (!livraison) {
                    // A skipped notification is done with: the start moves past it, so it does not
                    // come back if a later command sends the rest to the queue.
                    debutBloc = FStreamTravail->GetPosition();
                    continue;
                }
                notification->SetLivrable(true);
            }
            RefPtr<IResultat> resultat;
            try {
                resultat = commande->Appliquer();
            } catch (const EExceptionTraitementCommandeSousTransaction&) {
                // the commands before this one are applied: only the rest waits
                FBufferCommandesNonJoueesCarTransaction.push_back({AFlux.Flux.mid(qsizetype(debutBloc)), livraison});
                break;
            }
            // A command that answers with an error is reported, and the replay goes on with the
            // next one. Only exceptions end it.
            if (resultat && resultat->EstErreur())
                SignalerExceptionIgnoree(Format(LoadResString(SContexteCommandeRefusee), {commande->Cible()->Nom()}),
                                         MessageCompletResultat(resultat.Get(), false, QStringLiteral(" ; ")));
            debutBloc = FStreamTravail->GetPosition();
            // A command that can be read again is kept for the next block. Otherwise it is freed
            // at the end of this turn, and an object kept earlier stays available.
            if (commande->PreparerRelecture()) {
                reprise = std::move(commande);
                repriseNotification = estNotification;
            }
        }
    } catch (...) {
        // The flow is let go and the flag lowered before the exception goes on; if the flag stayed
        // up, later flows would be queued without being replayed. The closing notice is not sent
        // on this path.
        FStreamTravail->Clear();
        FRejeuEnCours = false;
        throw;
    }
    FStreamTravail->Clear();
    FRejeuEnCours = false;
    NotifierAbonnes(AGestionnaireEvenement, false, AEstEmetteur);
}

void TLectureEcritureCommandesModifications::RejouerBuffer(std::deque<TFluxEnAttente>& ABuffer,
                                                           TGestionnaireInvocateursMultiples* AGestionnaireEvenement,
                                                           bool AIgnorerNotifications)
{
    // A flow set aside again goes to the back: each present flow is tried once.
    for (size_t n = ABuffer.size(); n > 0 && !ABuffer.empty(); --n) {
        // Taken out of the queue before the replay, which may add to the same queue and must not
        // find this flow still in it.
        const TFluxEnAttente flux = std::move(ABuffer.front());
        ABuffer.pop_front();
        // The sender flag is not stored with a waiting flow, so subscribers are told false for it,
        // even if it first arrived as this client's own.
        Rejouer(flux, AGestionnaireEvenement, false, AIgnorerNotifications);
    }
}

void TLectureEcritureCommandesModifications::RejouerCommandesEnAttente(TGestionnaireInvocateursMultiples* AGestionnaireEvenement)
{
    // Flows set aside for a transaction go before those that arrived during a lock or a replay. If
    // a transaction is still open, Rejouer puts them all back in the first queue.
    if (!FBufferCommandesNonJoueesCarTransaction.empty())
        RejouerBuffer(FBufferCommandesNonJoueesCarTransaction, AGestionnaireEvenement, false);
    if (!FBufferCommandes.empty()) RejouerBuffer(FBufferCommandes, AGestionnaireEvenement, false);
}

void TLectureEcritureCommandesModifications::LireCommandes(const QByteArray& AFluxCommandes,
                                                           TGestionnaireInvocateursMultiples* AGestionnaireEvenement,
                                                           bool AEstEmetteur, bool ALivraisonNotifications)
{
    if (FMajVerrouillee || FRejeuEnCours) {
        FBufferCommandes.push_back({AFluxCommandes, ALivraisonNotifications});
        return;
    }
    try {
        // Waiting flows go first, so that the new one is applied after the changes it may build
        // on. If a transaction holds them back, it holds back the new one too, and the order is
        // kept.
        RejouerCommandesEnAttente(AGestionnaireEvenement);
        Rejouer({AFluxCommandes, ALivraisonNotifications}, AGestionnaireEvenement, AEstEmetteur, false);
        // flows that arrived while this one was replayed
        while (!FBufferCommandes.empty() && !FMajVerrouillee) RejouerBuffer(FBufferCommandes, AGestionnaireEvenement, false);
    } catch (const std::exception& E) {
        const RefPtr<IResultat> r(NewObject<TErreur>(TexteException(E)));
        // A failure in mid-flow may leave some commands applied and others not, so it goes up as
        // the exception that asks for the client to stop.
        throw EExceptionArretClientNecessaire(r.Get());
    }
}

// Replays what was queued, with notifications left out. The lock stays on meanwhile, so a flow
// arriving during the work joins the queue and is taken by the same loop.
void TLectureEcritureCommandesModifications::DeverrouillerMAJ(TGestionnaireInvocateursMultiples* AGestionnaireEvenement)
{
    try {
        while (!FBufferCommandes.empty()) RejouerBuffer(FBufferCommandes, AGestionnaireEvenement, true);
    } catch (const std::exception& E) {
        // The lock is lifted on failure too. Flows not yet replayed stay in the queue.
        FMajVerrouillee = false;
        const RefPtr<IResultat> r(NewObject<TErreur>(TexteException(E)));
        throw EExceptionArretClientNecessaire(r.Get());
    }
    FMajVerrouillee = false;
}

// ---- TGestionNotificationsCommandesModifications

TGestionNotificationsCommandesModifications::TGestionNotificationsCommandesModifications(
    TBaseXi* ABaseXi, TLectureEcritureCommandesModifications* ALecteur)
    : inherited(false), FBaseXi(ABaseXi), FLecteur(ALecteur)
{
    FBaseXi->EnregistrerObjet(StaticClass(), this, true);
    if (TGestionnaireInvocateursMultiples* g = FBaseXi->GestionnaireInvocateurs()) {
        FInvocateur = g->GetInvocateur<INotifieurCSCommandesModifications>();
        // Without an event manager or an invoker the object exists but receives no flows, and
        // FInvocateur stays null for the tests made at destruction.
        if (FInvocateur) FInvocateur->Abonner(this, false);
    }
}

TGestionNotificationsCommandesModifications::~TGestionNotificationsCommandesModifications()
{
    // Covers an object destroyed without BeforeDestruction having run; after it, FInvocateur is
    // null and nothing is left to do.
    if (FInvocateur) FInvocateur->Desabonner(this);
}

bool TGestionNotificationsCommandesModifications::BeforeDestruction()
{
    // Unsubscribes while the object is still whole, so that no notice reaches it half destroyed.
    // The field is emptied first, which keeps the destructor from unsubscribing a second time.
    if (const RefPtr<IInvocateurMultiple<INotifieurCSCommandesModifications>> i = std::exchange(FInvocateur, nullptr))
        i->Desabonner(this);
    return inherited::BeforeDestruction();
}

void TGestionNotificationsCommandesModifications::SurNotificationCommandes(const QByteArray& AFluxCommandes,
                                                                          const TGUID& AIdProxiesSource)
{
    if (!FLecteur || AFluxCommandes.isEmpty()) return;
    IInterlocuteur* i = FBaseXi->Interlocuteur();
    // the flow reports this client's own changes
    const bool emetteur = i && i->GetIdentifiant() == AIdProxiesSource;
    FLecteur->LireCommandes(AFluxCommandes, FBaseXi->GestionnaireInvocateurs(), emetteur, true);
}
