/*
 * Converts a WS-Federation delegation record to XML and back, keeps the values drawn from the
 * server's metadata in step with the local copy of that file, and builds the descriptor published
 * to the server. The settings object holds one record and one tracked metadata file; XML reading,
 * copying, setting and update notifications each end by deciding whether the file must be
 * interpreted again. Interpretation overwrites the login address and claims inside the record, and
 * the certificates and contact status beside it, so it has to come after the record's metadata
 * address is in place. Binary serialisation carries the record as the text of a small XML document
 * placed after the base class's fields.
 */
#include "sessions/delegation/ParametresDelegationWsFed.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/CustomFormateur.h"
#include "serialisation/xml/XMLUtils.h"
#include <system_error>

// The first slot takes the rejected "Type" as it was read, the second the text of the entry; the
// call in DeserialiserDepuisXml passes them in that order.
VW_RESOURCESTRING(SCorrespondanceWsFedIgnoree,
                  "Correspondance ignorée : le type « %s » de l'attribut « %s » ne désigne aucune donnée de l'utilisateur");

namespace {

// These names are used by both the writer and the reader below, so changing one makes documents
// already stored unreadable for that part.
const QString NoeudRacineWsFed = QStringLiteral("WsFed");
const QString NoeudCorrespondances = QStringLiteral("Correspondances");
const QString NoeudAttribut = QStringLiteral("Attribut");
const QString AttrType = QStringLiteral("Type");
const QString NoeudUrlLogin = QStringLiteral("UrlLogin");
const QString NoeudClaim = QStringLiteral("Claim");

// Indexed by position in FiltresGroupes, so the order must follow TypeProfilUtilisateurCas and
// there must be at least one name per kind: both loops run up to FiltresGroupes.size() and would
// read past the end of a shorter table.
const char* const NomsFiltresWsFed[] = {"FiltresInconnu",  "FiltresProfesseurs",    "FiltresEleves",
                                        "FiltresParents",  "FiltresMaitresDeStage", "FiltresInspecteurs",
                                        "FiltresPersonnelsAdministratifs",
                                        // the name both written and read, spelled so
                                        "FiltresPersonnelsTechinques"};

QString L1(const char* ATexte)
{
    return QString::fromLatin1(ATexte);
}

// Only digits: a sign, blanks or another base name no kind.
bool LireOrdinalDecimal(const QString& ATexte, int32_t& AOrdinal)
{
    // Nine digits at most keeps the sum within int32_t: 999999999 fits, while ten digits could
    // exceed 2147483647. Leading zeros count towards the nine, so "003" gives 3.
    if (ATexte.isEmpty() || ATexte.size() > 9) return false;
    int32_t v = 0;
    for (const QChar c : ATexte) {
        if (c < u'0' || c > u'9') return false;
        // Shifts the digits read so far and adds the new one: "12" goes 0, 1, 12.
        v = v * 10 + (c.unicode() - u'0');
    }
    // Written only on success; after a refusal the caller's variable keeps its former value.
    AOrdinal = v;
    return true;
}

} // namespace

// --- Record

void TypeParamAuthWsFed::SerialiserDansXml(TNoeudDOM ANoeudPere, bool AAvecMetadata) const
{
    // DeserialiserDepuisXml does not look at this number.
    TXMLUtils::AjouterNoeudInt(ANoeudPere, QStringLiteral("Version"), 1);
    TXMLUtils::AjouterNoeudTexte(ANoeudPere, QStringLiteral("URLMetadataServeur"), URLMetadataServeur);
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("RechercheParIdentite"), RechercheParIdentite);
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("LoginDirect"), LoginDirect);
    // From here on, three element names differ from their fields: "AccesInvite",
    // "LoginDirectToutLeTemps" and "LoginDirectPasDeReponse". The reader uses the same pairs, so
    // both sides must change together.
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("AccesInvite"), AccesInviteSansWsFed);
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("LoginDirectToutLeTemps"), DirectToutLeTemps);
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("LoginDirectPasDeReponse"), DirectPasDeReponse);
    TNoeudDOM correspondances = TXMLUtils::AjouterNoeudFils(ANoeudPere, NoeudCorrespondances);
    // The position in the array is what gets stored as "Type": a record with only auwfNom set
    // gives a single "Attribut" with Type "1". Reordering TypeAttributUtilisateurWsFed would
    // therefore change the meaning of existing documents.
    for (size_t a = 0; a < NamespacesAttributs.size(); ++a) {
        if (NamespacesAttributs[a].isEmpty()) continue;
        TNoeudDOM attribut = TXMLUtils::AjouterNoeudTexte(correspondances, NoeudAttribut, NamespacesAttributs[a]);
        TXMLUtils::AffecterAttribut(attribut, AttrType, QString::number(a));
    }
    for (size_t p = 0; p < FiltresGroupes.size(); ++p) {
        // Leaving out an empty list loses nothing, since the reader turns a missing filter element
        // into an empty list.
        if (FiltresGroupes[p].Valeurs.isEmpty()) continue;
        TNoeudDOM filtre = TXMLUtils::AjouterNoeudFils(ANoeudPere, L1(NomsFiltresWsFed[p]));
        for (const QString& v : FiltresGroupes[p].Valeurs) TXMLUtils::AjouterNoeudTexte(filtre, QStringLiteral("Valeur"), v);
    }
    if (!AAvecMetadata) return;
    TXMLUtils::AjouterNoeudTexte(ANoeudPere, NoeudUrlLogin, UrlLogin);
    // The claims go directly under the parent, one "Claim" element each with no enclosing list,
    // which is how the reader selects them.
    for (const TypeClaim& c : Claims) {
        TNoeudDOM claim = TXMLUtils::AjouterNoeudFils(ANoeudPere, NoeudClaim);
        TXMLUtils::AjouterNoeudTexte(claim, QStringLiteral("Uri"), c.Uri);
        TXMLUtils::AjouterNoeudTexte(claim, QStringLiteral("Description"), c.Description);
    }
}

// Reads over the current values instead of starting from a blank record. Flags, texts with a
// default and group lists are reset when their element is missing, whereas mappings, login address
// and claims are replaced only by what the document contains.
QStringList TypeParamAuthWsFed::DeserialiserDepuisXml(const TNoeudDOM& ANoeud)
{
    QStringList ignorees;
    URLMetadataServeur = TXMLUtils::ValeurTexte(ANoeud, QStringLiteral("URLMetadataServeur"), QString());
    FEmpreinteSHA1Chiffrement = TXMLUtils::ValeurTexte(ANoeud, QStringLiteral("EmpreinteSHA1"), QString());
    RechercheParIdentite = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("RechercheParIdentite"), false);
    LoginDirect = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("LoginDirect"), false);
    AccesInviteSansWsFed = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("AccesInvite"), false);
    DirectToutLeTemps = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("LoginDirectToutLeTemps"), false);
    DirectPasDeReponse = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("LoginDirectPasDeReponse"), false);
    FEntityId = TXMLUtils::ValeurTexte(ANoeud, QStringLiteral("EntityId"), QString());

    if (const TNoeudDOM correspondances = ANoeud.SelectNode(NoeudCorrespondances)) {
        const TListeNoeudsDOM attributs = correspondances.SelectNodes(NoeudAttribut);
        for (int32_t i = 0; i < attributs.Length(); ++i) {
            const TNoeudDOM attribut = attributs.Item(i);
            const QString texte = TXMLUtils::ValeurTexte(attribut, QString(), QString());
            const QString type = attribut.GetAttribute(AttrType);
            // The range test runs only after a successful parse, and a parsed value cannot be
            // negative, so only the upper bound needs checking. "5" is accepted; "6" parses but is
            // out of range; "-1" and an empty type fail to parse.
            int32_t ordinal = -1;
            // the six kinds only: anything else names no string of the record
            if (!LireOrdinalDecimal(type, ordinal) || ordinal >= int32_t(NamespacesAttributs.size())) {
                ignorees.append(Format(LoadResString(SCorrespondanceWsFedIgnoree), type, texte));
                continue;
            }
            // When two entries bear the same type, the later one in the document wins.
            NamespacesAttributs[size_t(ordinal)] = texte;
        }
    }

    for (size_t p = 0; p < FiltresGroupes.size(); ++p) {
        QStringList valeurs;
        // Selects the text nodes themselves, so a "Valeur" element without text contributes no
        // entry.
        const TListeNoeudsDOM noeuds = ANoeud.SelectNodes(L1(NomsFiltresWsFed[p]) + QStringLiteral("/Valeur/text ()"));
        for (int32_t i = 0; i < noeuds.Length(); ++i) valeurs.append(noeuds.Item(i).NodeValue());
        // Assigned even when nothing was found, so values held before the reading do not survive
        // it.
        FiltresGroupes[p].Valeurs = valeurs;
    }

    // Presence is tested first because a document written without metadata has no such element,
    // and the default would otherwise wipe the address already held.
    if (ANoeud.SelectNode(NoeudUrlLogin)) UrlLogin = TXMLUtils::ValeurTexte(ANoeud, NoeudUrlLogin, QString());

    const TListeNoeudsDOM claims = ANoeud.SelectNodes(NoeudClaim);
    if (claims.Length() > 0) {
        // The list is replaced as a whole; claims from the document are not merged with earlier
        // ones.
        Claims.clear();
        for (int32_t i = 0; i < claims.Length(); ++i)
            Claims.append({TXMLUtils::ValeurTexte(claims.Item(i), QStringLiteral("Uri"), QString()),
                           TXMLUtils::ValeurTexte(claims.Item(i), QStringLiteral("Description"), QString())});
    }
    return ignorees;
}

QString TypeParamAuthWsFed::EnTexteXml(bool AAvecMetadata) const
{
    TDocumentDOM document = TXMLUtils::NouveauDocumentAvecRacine(NoeudRacineWsFed);
    // The record's elements sit right under the root, so DepuisTexteXml can hand the root element
    // to the same reader that LireXML uses on a larger document.
    SerialiserDansXml(document.DocumentElement(), AAvecMetadata);
    return TXMLUtils::DocumentEnChaine(document, false);
}

QStringList TypeParamAuthWsFed::DepuisTexteXml(const QString& ATexte)
{
    // read into a copy: a failure leaves the record whole
    TypeParamAuthWsFed lu = *this;
    // Because the copy starts from this record, whatever the text does not mention, such as the
    // login address and claims, comes through the final assignment unchanged.
    const QStringList ignorees = lu.DeserialiserDepuisXml(ChargerXmlDelegation(ATexte).DocumentElement());
    *this = lu;
    return ignorees;
}

// --- Parameters

TParametresDelegationWsFed::TParametresDelegationWsFed(const TGUID& AId, const QString& ANom,
                                                       const TGUID& AIdSourceIdentifiant,
                                                       IAccesseurEspacesModesDeLogin* AAccesseur,
                                                       IGestionnaireMiseAjourFichiers* AGestionnaire,
                                                       ISourceTexteDeclarationMetadata* ASourceTexteDeclaration,
                                                       IFournisseurUrlsMetadata* AFournisseurUrls)
    : inherited(AAccesseur), FFournisseurUrls(AFournisseurUrls)
{
    // The identifier is set before the file is declared, since DeclarerFichier passes it on, and
    // before the subscription, since GetIdCible returns it.
    FId = AId;
    FNom = ANom;
    FIdSourceIdentifiant = AIdSourceIdentifiant;
    FProtocole = TypeDelegationAuthentification::daWsFed;
    // The manager and the text supplier may be null: CreerParametresDelegationWsFed passes none
    // for an incomplete object.
    FMetadata.Gestionnaire = AGestionnaire;
    FMetadata.SourceTexte = ASourceTexteDeclaration;
    FMetadata.Abonner(this);
    DeclarerFichier();
}

TParametresDelegationWsFed::~TParametresDelegationWsFed()
{
    // The subscription was opened with this object's address and must not outlive it.
    FMetadata.Desabonner();
}

void TParametresDelegationWsFed::DeclarerFichier()
{
    FMetadata.Declarer(FId, QStringLiteral("federationmetadata_%s.xml"));
}

// Replaces all four results together, so they always come from the same reading of the file. The
// metadata address must already be in the record, as it is passed along with the content.
void TParametresDelegationWsFed::InterpreterMetadata()
{
    const TInterpreteurMetadataWsFed::TResultatInterpretation r =
        TInterpreteurMetadataWsFed::Interpreter(FMetadata.Fichier, FParamAuthWsFed.URLMetadataServeur);
    FParamAuthWsFed.UrlLogin = r.UrlLogin;
    FParamAuthWsFed.Claims = r.Claims;
    FMetadata.Contact = r.ServeurWsFedContacte;
    FCertificatsSignature = r.CertificatsSignature;
}

void TParametresDelegationWsFed::SurReponseMiseAJour(bool AAMettreAJour)
{
    // The answer is left to the tracked file; the derived values are recomputed only when it
    // reports true.
    if (FMetadata.SurReponse(FId, AAMettreAJour)) InterpreterMetadata();
}

void TParametresDelegationWsFed::SetParamAuthWsFed(const TypeParamAuthWsFed& AParametres)
{
    const QString url = AParametres.URLMetadataServeur;
    // Compared before the assignment below, while the record still holds the old address.
    if (url != FParamAuthWsFed.URLMetadataServeur) FMetadata.ChangerUrl(FId, url);
    FParamAuthWsFed = AParametres;
    if (url.isEmpty()) {
        // Without an address there is no server to describe. Interpreting the emptied content,
        // after the assignment, replaces the login address and claims that came with AParametres,
        // as well as the certificates and status kept from the former server.
        FMetadata.Fichier.clear();
        InterpreterMetadata();
    }
}

void TParametresDelegationWsFed::CopierParametres(IParametresDelegationAuthentification* ASource)
{
    TParametresDelegationAuthentification::CopierParametres(ASource);
    DeclarerFichier();
    const RefPtr<IParametresDelegationAuthentificationWsFed> source =
        Interroger<IParametresDelegationAuthentificationWsFed>(ASource);
    if (!source) throw EIntfCastError(LoadResString(SInterfaceNonSupportee));
    FParamAuthWsFed = source->GetParamAuthWsFed();
    // Needs the copied address, hence its place after the record's assignment.
    FMetadata.Recopier(FId, FParamAuthWsFed.URLMetadataServeur);
    // The certificates and contact status are not part of the record, so they have to be obtained
    // from the file; the copied login address and claims are recomputed at the same time.
    InterpreterMetadata();
}

bool TParametresDelegationWsFed::EstIdentique(IParametresDelegationAuthentification* AAutre)
{
    if (!TParametresDelegationAuthentification::EstIdentique(AAutre)) return false;
    const RefPtr<IParametresDelegationAuthentificationWsFed> autre = Interroger<IParametresDelegationAuthentificationWsFed>(AAutre);
    if (!autre) return false;
    const TypeParamAuthWsFed a = autre->GetParamAuthWsFed();
    // The login address, claims, certificate fingerprint and entity identifier are left out of the
    // comparison: two objects with the same settings are identical even if only one has had its
    // metadata interpreted.
    const TypeParamAuthWsFed& m = FParamAuthWsFed;
    if (a.RechercheParIdentite != m.RechercheParIdentite || a.LoginDirect != m.LoginDirect ||
        a.DirectToutLeTemps != m.DirectToutLeTemps || a.DirectPasDeReponse != m.DirectPasDeReponse ||
        a.AccesInviteSansWsFed != m.AccesInviteSansWsFed || a.URLMetadataServeur != m.URLMetadataServeur ||
        a.NamespacesAttributs != m.NamespacesAttributs)
        return false;
    // The order of values does not count but repetition does: "A", "B" equals "B", "A", while "A",
    // "A" differs from "A".
    for (size_t p = 0; p < m.FiltresGroupes.size(); ++p)
        if (!MemesValeursFiltre(m.FiltresGroupes[p].Valeurs, a.FiltresGroupes[p].Valeurs)) return false;
    return true;
}

bool TParametresDelegationWsFed::EstMemeFournisseur(IParametresDelegationAuthentification* AAutre)
{
    if (!TParametresDelegationAuthentification::EstMemeFournisseur(AAutre)) return false;
    const RefPtr<IParametresDelegationAuthentificationWsFed> autre = Interroger<IParametresDelegationAuthentificationWsFed>(AAutre);
    // The null test comes first, so a delegation of another protocol gives false. Addresses are
    // compared exactly, letter case included.
    return autre && autre->GetParamAuthWsFed().URLMetadataServeur == FParamAuthWsFed.URLMetadataServeur;
}

void TParametresDelegationWsFed::SupprimerDonnees()
{
    FMetadata.Supprimer(FId);
}

void TParametresDelegationWsFed::EcrireXML(TNoeudDOM ANoeud, bool AComplet)
{
    TParametresDelegationAuthentification::EcrireXML(ANoeud, AComplet);
    // The login address and claims are not written, as LireXML can obtain them again from the
    // metadata file. Without AComplet only the base's part is written.
    if (AComplet) FParamAuthWsFed.SerialiserDansXml(ANoeud, false);
}

bool TParametresDelegationWsFed::LireXML(const TNoeudDOM& ANoeud, int32_t AVersion)
{
    // The base's result is kept for the return value only; the rest is read whatever it is.
    const bool r = TParametresDelegationAuthentification::LireXML(ANoeud, AVersion);
    FCorrespondancesIgnorees = FParamAuthWsFed.DeserialiserDepuisXml(ANoeud);
    // Only version 2 takes the active flag from here, and a missing element then means inactive.
    // For other versions FActif stays as the base left it.
    if (AVersion == 2) FActif = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("Actif"), false);
    if (!FParamAuthWsFed.FEntityId.isEmpty())
        AjouterDecoration(IDecorationParametresAvecEntityId::IID,
                          static_cast<IDecorationParametresAvecEntityId*>(
                              NewObject<TDecorationParametresAvecEntityId>(FParamAuthWsFed.FEntityId)));
    // Comes after the record is read, because the file is looked up with the address just loaded.
    if (FMetadata.Relire(FId, FParamAuthWsFed.URLMetadataServeur)) InterpreterMetadata();
    return r;
}

void TParametresDelegationWsFed::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FParamAuthWsFed.EnTexteXml(false));
}

void TParametresDelegationWsFed::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresDelegationAuthentification::Deserialiser(AFormateur, AFormat);
    // Does not interpret the metadata: the certificates and contact status stay as they were
    // before the reading.
    FCorrespondancesIgnorees = FParamAuthWsFed.DepuisTexteXml(AFormateur->LireString());
}

void TParametresDelegationWsFed::AlimenterMetadata(TNoeudDOM ANoeudPere, ICertificat* ACertificat)
{
    const QString md = L1(EspacesNomsSaml::Metadata);
    const QString fed = L1(EspacesNomsWsFed::Federation);
    const QString xsi = L1(EspacesNomsWsFed::InstanceSchema);
    const QString wsa = L1(EspacesNomsWsFed::Adressage);
    const QString auth = L1(EspacesNomsWsFed::Autorisation);
    TNoeudDOM descripteur = TXMLUtils::AjouterNoeudFilsNS(ANoeudPere, md, QStringLiteral("RoleDescriptor"));
    TXMLUtils::AffecterAttribut(descripteur, QStringLiteral("xsi:type"), QStringLiteral("fed:ApplicationServiceType"));
    // The value of xsi:type above uses the "fed" prefix inside plain text, where no namespaced
    // element makes it known, so the prefix has to be declared by hand on this element.
    TXMLUtils::AffecterAttribut(descripteur, QStringLiteral("xmlns:fed"), fed);
    TXMLUtils::AffecterAttribut(descripteur, QStringLiteral("protocolSupportEnumeration"), fed);
    TXMLUtils::AffecterAttribut(descripteur, QStringLiteral("xmlns:xsi"), xsi);

    // The schema's order for an application service: the role's keys, then the claims it asks
    // for, then its passive requestor endpoints.
    if (ACertificat) AjouterDescripteurCleChiffrement(descripteur, ACertificat);

    // Each namespaced element carries its own prefix declaration; a second, literal one would
    // repeat it and make the document ill-formed.
    TNoeudDOM demandes = TXMLUtils::AjouterNoeudFilsNS(descripteur, fed, QStringLiteral("fed:ClaimTypesRequested"));
    for (const QString& uri : FParamAuthWsFed.NamespacesAttributs) {
        if (uri.isEmpty()) continue;
        TNoeudDOM type = TXMLUtils::AjouterNoeudFilsNS(demandes, auth, QStringLiteral("auth:ClaimType"));
        TXMLUtils::AffecterAttribut(type, QStringLiteral("Uri"), uri);
        // Marks the claim as wanted but not required, so the server may still issue a token for a
        // user who lacks it.
        TXMLUtils::AffecterAttribut(type, QStringLiteral("Optional"), QStringLiteral("true"));
    }

    // Each address gets its own endpoint, nested as PassiveRequestorEndpoint, EndpointReference,
    // Address. The captures are by reference, so the lambda must not be kept beyond this call.
    auto ajouterPointAcces = [&](const QString& AAdresse) {
        TNoeudDOM point = TXMLUtils::AjouterNoeudFilsNS(descripteur, fed, QStringLiteral("fed:PassiveRequestorEndpoint"));
        TNoeudDOM reference = TXMLUtils::AjouterNoeudFilsNS(point, wsa, QStringLiteral("a:EndpointReference"));
        TNoeudDOM adresse = TXMLUtils::AjouterNoeudFilsNS(reference, wsa, QStringLiteral("a:Address"));
        TXMLUtils::AffecterTexte(adresse, AAdresse);
    };
    // The service address is an optional extension of this object; when present, it is listed
    // ahead of the supplier's addresses.
    if (const auto extension = Interroger<IAdresseServiceMetadata>(static_cast<IAlimentationMetadata*>(this)))
        ajouterPointAcces(extension->GetAdresseService());
    // The supplier is null for objects made by CreerParametresDelegationWsFed. Addresses are not
    // compared with one another, so one given twice yields two endpoints.
    if (FFournisseurUrls)
        for (const QString& adresse : FFournisseurUrls->GetUrls()) ajouterPointAcces(adresse);
}

// --- Authentication-server records

void TParametresASDelegationWsFed::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    // The order of these writes is the format: Deserialiser must read the same fields in the same
    // sequence.
    TParametresASDelegationAuthentification::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireBoolean(FIndicateur1);
    AFormateur->EcrireString(FTexte1);
    AFormateur->GetMethodesParametrees()->EcrireValeur(FServeurContacte);
    // Unlike TParametresDelegationWsFed, the metadata values are included, since this class has no
    // metadata file from which to recompute them.
    AFormateur->EcrireString(FParamAuthWsFed.EnTexteXml(true));
}

void TParametresASDelegationWsFed::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresASDelegationAuthentification::Deserialiser(AFormateur, AFormat);
    FIndicateur1 = AFormateur->LireBoolean();
    FTexte1 = AFormateur->LireString();
    // The type is spelled out because a read has no argument from which to deduce it.
    FServeurContacte = AFormateur->GetMethodesParametrees()->LireValeur<TypeStatutContactServeur>();
    // The lines about skipped mappings are dropped here; this class keeps no list of them.
    FParamAuthWsFed.DepuisTexteXml(AFormateur->LireString());
}

void TDelegationWsFedAS::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TDelegationAuthentificationAS::Serialiser(AFormateur, AFormat);
    // The text travels as an opaque string: it is not parsed on either side, so malformed XML in
    // it does not make the reading fail.
    AFormateur->EcrireString(FTexteWsFed);
}

void TDelegationWsFedAS::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TDelegationAuthentificationAS::Deserialiser(AFormateur, AFormat);
    FTexteWsFed = AFormateur->LireString();
}
