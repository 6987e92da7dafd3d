/*
 * Keeps the settings of a CAS delegation and moves them between memory, XML and the binary stream.
 * TypeParamAuthCas is the centre: it writes its fields as children of a node it is given and reads
 * them back by name. TParametresDelegationCas and the authentication-server records extend the
 * common delegation classes by calling the base method first and then handling their own part. In
 * the binary form the CAS settings travel as one string holding a whole XML document, so each
 * Deserialiser must take its strings in the order its Serialiser wrote them.
 */
#include "sessions/delegation/ParametresDelegationCas.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/CustomFormateur.h"
#include "serialisation/xml/XMLUtils.h"
#include <QHash>
#include <algorithm>

// These texts are the default attribute names handed out by NomAttributParDefaut. They end up in
// new records and stand in for elements missing from a document that is read.
VW_RESOURCESTRING(SNomAttributCasLogin, "login");
VW_RESOURCESTRING(SNomAttributCasCategories, "categories");
VW_RESOURCESTRING(SNomAttributCasNom, "nom");
VW_RESOURCESTRING(SNomAttributCasPrenom, "prenom");
VW_RESOURCESTRING(SNomAttributCasDateNaissance, "dateNaissance");
VW_RESOURCESTRING(SNomAttributCasCodePostal, "codePostal");
VW_RESOURCESTRING(SNomAttributCasIdProduit, "idScrivo");
// Only a prefix: the text that was not recognised is appended to it to form the journal line.
VW_RESOURCESTRING(SJournalErreurCasInconnue, "TypeParamAuthCas : Erreur déserialisation valeur TypeErreurCAS : ");

namespace {

using P = TypeProfilUtilisateurCas;
using A = TypeAttributUtilisateurCas;

// Root given to the standalone text made by EnTexteXml. DepuisTexteXml takes the document's root
// without comparing its name to this one.
const QString NoeudRacineCas = QStringLiteral("Cas");
const QString NoeudErreursAEnvoyer = QStringLiteral("ErreursAEnvoyer");
const QString NoeudTypeErreurCAS = QStringLiteral("TypeErreurCAS");

// Entry p names the element for FiltresCategories[p], so the order must follow the profile
// enumeration. Moving an entry would file one profile's values under another, and changing a
// spelling would lose the values of documents already written.
const char* const NomsFiltres[] = {"FiltresInconnu",  "FiltresProfesseurs",    "FiltresEleves",
                                   "FiltresParents",  "FiltresMaitresDeStage", "FiltresInspecteurs",
                                   "FiltresPersonnelsAdministratifs",
                                   // the name both written and read, spelled so
                                   "FiltresPersonnelsTechinques"};
// Runs parallel to NomsAttributs, in the order of the attribute enumeration; writing and reading
// both index the two arrays with the same number.
const char* const NomsNoeudsAttributs[] = {"NomAttributLogin",         "NomAttributCategories", "NomAttributNom",
                                           "NomAttributPrenom",        "NomAttributDateNaissance",
                                           "NomAttributCodePostal",    "NomAttributIdProduit"};
// The position is the enumeration's ordinal. The first entry is also what an absent or unknown
// text is read as, so here and in the next table it must remain the acceptable fallback.
const char* const TextesModes[] = {"ChercherParIdentite", "ChercherParIdProduit", "DoubleAuth", "RefuserAcces"};
const char* const TextesIntegrateurs[] = {"Aucun", "Kosmos"};

QString L1(const char* ATexte)
{
    return QString::fromLatin1(ATexte);
}

// Several values are separated by semicolons and split by FiltreParDefaut. A profile not listed
// has an empty text, hence a default filter without values.
QString TexteFiltreParDefaut(P AProfil)
{
    switch (AProfil) {
    case P::pucProfesseurs: return QStringLiteral("National_3");
    case P::pucEleves: return QStringLiteral("National_1");
    case P::pucParents: return QStringLiteral("National_2");
    case P::pucInspecteurs: return QStringLiteral("National_7");
    case P::pucPersonnelsAdministratifs: return QStringLiteral("National_4;National_5;National_6");
    default: return {};
    }
}

// The texts of ANom/Valeur in document order, duplicates kept.
QStringList LireValeurs(const TNoeudDOM& ANoeud, const QString& ANom)
{
    QStringList r;
    // The path selects text nodes and not the Valeur elements, so a Valeur without content adds
    // nothing to the list. When the element ANom is absent the list is simply empty.
    const TListeNoeudsDOM noeuds = ANoeud.SelectNodes(ANom + QStringLiteral("/Valeur/text ()"));
    for (int32_t i = 0; i < noeuds.Length(); ++i) r.append(noeuds.Item(i).NodeValue());
    return r;
}

// Finds the ordinal that a text stands for, comparing exactly and with case: in TextesModes
// "DoubleAuth" gives 2, while "doubleauth" matches nothing and gives 0. The result 0 does not tell
// a match on the first entry from no match at all.
template <size_t N>
int32_t IndiceTexte(const char* const (&ATextes)[N], const QString& ATexte)
{
    for (size_t i = 0; i < N; ++i)
        if (ATexte == QLatin1String(ATextes[i])) return int32_t(i);
    return 0;
}

} // namespace

// Compares two filters as bags of values: order does not matter, but the number of repeats does.
bool MemesValeursFiltre(const QStringList& A, const QStringList& B)
{
    // Equal sizes are what make the single pass over B sufficient; without this test, a B that
    // lacks some of A's values would be accepted.
    if (A.size() != B.size()) return false;
    QHash<QString, int32_t> comptes;
    for (const QString& v : A) ++comptes[v];
    // Each value of B uses up one of A's. With A = x, x, y and B = x, y, y the count of y goes 1,
    // 0, -1 and the answer is false. A value unknown to A starts at 0 in the hash and fails at
    // once.
    for (const QString& v : B)
        if (--comptes[v] < 0) return false;
    return true;
}

// --- Record

TypeParamAuthCas::TypeParamAuthCas()
{
    // A new record already carries usable attribute names, filters and errors.
    // DeserialiserDepuisXml later overwrites all three, and not always with the same defaults: a
    // filter missing from the document becomes empty instead of returning to the values set here.
    for (int32_t a = 0; a < TraitsEnum<A>::Nombre; ++a) NomsAttributs[size_t(a)] = NomAttributParDefaut(A(a));
    for (int32_t p = 0; p < TraitsEnum<P>::Nombre; ++p) FiltresCategories[size_t(p)].Valeurs = FiltreParDefaut(P(p));
    ErreursAEnvoyer = ErreursParDefaut();
}

QString TypeParamAuthCas::NomAttributParDefaut(TypeAttributUtilisateurCas AAttribut)
{
    switch (AAttribut) {
    case A::aucLogin: return LoadResString(SNomAttributCasLogin);
    case A::aucCategories: return LoadResString(SNomAttributCasCategories);
    case A::aucNom: return LoadResString(SNomAttributCasNom);
    case A::aucPrenom: return LoadResString(SNomAttributCasPrenom);
    case A::aucDateNaissance: return LoadResString(SNomAttributCasDateNaissance);
    case A::aucCodePostal: return LoadResString(SNomAttributCasCodePostal);
    case A::aucIdProduit: return LoadResString(SNomAttributCasIdProduit);
    }
    // Reached only for an ordinal outside the cases above.
    return {};
}

// Splits the default text into trimmed, distinct values. The three administrative values give a
// list of three; an empty text splits into one empty piece, which is dropped, leaving an empty
// list.
QStringList TypeParamAuthCas::FiltreParDefaut(TypeProfilUtilisateurCas AProfil)
{
    QStringList r;
    for (const QString& morceau : TexteFiltreParDefaut(AProfil).split(QLatin1Char(';'))) {
        const QString v = morceau.trimmed();
        if (!v.isEmpty() && !r.contains(v)) r.append(v);
    }
    // This is text order, and it only makes the written form stable: MemesValeursFiltre ignores
    // the order of the values.
    std::sort(r.begin(), r.end());
    return r;
}

// The defaults are two runs of consecutive ordinals, both ends included. They depend on the order
// of the enumeration: a value inserted inside a run joins the defaults, and one placed outside
// both does not.
TypeListeErreursCAS TypeParamAuthCas::ErreursParDefaut()
{
    TypeListeErreursCAS r;
    for (int32_t e = Ordinal(TypeErreurCAS::eCAS_AucunTrouve_IdCAS_sansSAML);
         e <= Ordinal(TypeErreurCAS::eCAS_AucunTrouve_AccesRefuse); ++e)
        r.Inclure(TypeErreurCAS(e));
    for (int32_t e = Ordinal(TypeErreurCAS::eCAS_Plusieurs_IdCAS); e <= Ordinal(TypeErreurCAS::eCAS_Plusieurs_IdScrivo); ++e)
        r.Inclure(TypeErreurCAS(e));
    return r;
}

// Adds the settings directly under the given node, with no wrapping element. In EcrireXML that
// node also carries the common settings, so a new element name here must not clash with one of
// theirs.
void TypeParamAuthCas::SerialiserDansXml(TNoeudDOM ANoeudPere) const
{
    TXMLUtils::AjouterNoeudInt(ANoeudPere, QStringLiteral("Version"), 1);
    TXMLUtils::AjouterNoeudCard(ANoeudPere, QStringLiteral("IDModeleConfig"), IDModeleConfig);
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("ModelePersonnalisee"), ModelePersonnalisee);
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("LoginDirect"), LoginDirect);
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("AccesInviteSansCAS"), AccesInviteSansCAS);
    // This element and the next carry a Login prefix that the fields lack. The reader looks for
    // the same spelling, so renaming a field must leave these texts alone.
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("LoginDirectToutLeTemps"), DirectToutLeTemps);
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("LoginDirectPasDeReponse"), DirectPasDeReponse);
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("ConfigStandard"), ConfigStandard);
    TXMLUtils::AjouterNoeudTexte(ANoeudPere, QStringLiteral("UrlServeurCas"), UrlServeurCas);
    TXMLUtils::AjouterNoeudTexte(ANoeudPere, QStringLiteral("UrlLoginCas"), UrlLoginCas);
    TXMLUtils::AjouterNoeudTexte(ANoeudPere, QStringLiteral("UrlValidationCas"), UrlValidationCas);
    // Written as a word and not as a number, so the document stays readable if the enumeration is
    // reordered, provided that TextesModes is reordered with it.
    TXMLUtils::AjouterNoeudTexte(ANoeudPere, QStringLiteral("ModePremiereConnexion"),
                                 L1(TextesModes[Ordinal(ModePremiereConnexion)]));
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("UtiliserAttributLogin"), UtiliserAttributLogin);
    for (size_t a = 0; a < NomsAttributs.size(); ++a)
        TXMLUtils::AjouterNoeudTexte(ANoeudPere, L1(NomsNoeudsAttributs[a]), NomsAttributs[a]);
    TXMLUtils::AjouterNoeudTexte(ANoeudPere, QStringLiteral("IdentifiantIntegrateur"),
                                 L1(TextesIntegrateurs[Ordinal(IdentifiantIntegrateur)]));
    // The filter's element is added even when it has no values; each value becomes one Valeur
    // child, in list order and with repeats.
    for (size_t p = 0; p < FiltresCategories.size(); ++p) {
        TNoeudDOM filtre = TXMLUtils::AjouterNoeudFils(ANoeudPere, L1(NomsFiltres[p]));
        for (const QString& v : FiltresCategories[p].Valeurs) TXMLUtils::AjouterNoeudTexte(filtre, QStringLiteral("Valeur"), v);
    }
    TXMLUtils::AjouterNoeudBool(ANoeudPere, QStringLiteral("ActiverEMail"), ActiverEMail);
    TXMLUtils::AjouterNoeudTexte(ANoeudPere, QStringLiteral("AdresseEMail"), AdresseEMail);
    // Created before looking at the set, and therefore present even when no error is chosen. The
    // reader depends on this: an empty element means no errors, a missing one means the defaults.
    TNoeudDOM erreurs = TXMLUtils::AjouterNoeudFils(ANoeudPere, NoeudErreursAEnvoyer);
    for (int32_t e = 0; e < TraitsEnum<TypeErreurCAS>::Nombre; ++e)
        if (ErreursAEnvoyer.Contient(TypeErreurCAS(e)))
            TXMLUtils::AjouterNoeudTexte(erreurs, NoeudTypeErreurCAS, NomValeur(TypeErreurCAS(e)));
}

// Gives every field a value, from the document or from a fallback, so nothing of the record's
// earlier content survives. AJournal may be null; it only receives the error names that are not
// recognised.
void TypeParamAuthCas::DeserialiserDepuisXml(const TNoeudDOM& ANoeud, QStringList* AJournal)
{
    // the reading defaults, not always the creation defaults
    IDModeleConfig = TXMLUtils::ValeurCardinal(ANoeud, QStringLiteral("IDModeleConfig"), 0);
    ModelePersonnalisee = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("ModelePersonnalisee"), false);
    LoginDirect = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("LoginDirect"), false);
    AccesInviteSansCAS = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("AccesInviteSansCAS"), false);
    DirectToutLeTemps = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("LoginDirectToutLeTemps"), false);
    DirectPasDeReponse = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("LoginDirectPasDeReponse"), false);
    // The one flag whose absence means true. A document without it is then compared by its server
    // URL in EstMemeFournisseur.
    ConfigStandard = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("ConfigStandard"), true);
    UrlServeurCas = TXMLUtils::ValeurTexte(ANoeud, QStringLiteral("UrlServeurCas"), QString());
    UrlLoginCas = TXMLUtils::ValeurTexte(ANoeud, QStringLiteral("UrlLoginCas"), QString());
    UrlValidationCas = TXMLUtils::ValeurTexte(ANoeud, QStringLiteral("UrlValidationCas"), QString());
    // A missing element gives an empty text, which matches no entry and so leads to the first
    // mode, ChercherParIdentite.
    ModePremiereConnexion = TypeModePremiereConnexionCas(
        IndiceTexte(TextesModes, TXMLUtils::ValeurTexte(ANoeud, QStringLiteral("ModePremiereConnexion"), QString())));
    UtiliserAttributLogin = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("UtiliserAttributLogin"), false);
    // An attribute whose element is missing goes back to its default name, unlike the URLs, which
    // become empty.
    for (size_t a = 0; a < NomsAttributs.size(); ++a)
        NomsAttributs[a] = TXMLUtils::ValeurTexte(ANoeud, L1(NomsNoeudsAttributs[a]), NomAttributParDefaut(A(a)));
    IdentifiantIntegrateur = TypeDestExportCasIdProduit(
        IndiceTexte(TextesIntegrateurs, TXMLUtils::ValeurTexte(ANoeud, QStringLiteral("IdentifiantIntegrateur"), QString())));
    // Replaces the whole list, so the defaults placed by the constructor do not mix with the
    // values of the document.
    for (size_t p = 0; p < FiltresCategories.size(); ++p) {
        FiltresCategories[p].Valeurs = LireValeurs(ANoeud, L1(NomsFiltres[p]));
        // older documents named the administrative staff's filter so
        if (P(p) == P::pucPersonnelsAdministratifs && FiltresCategories[p].Valeurs.isEmpty())
            FiltresCategories[p].Valeurs = LireValeurs(ANoeud, QStringLiteral("FiltresPersonnels"));
    }
    ActiverEMail = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("ActiverEMail"), false);
    AdresseEMail = TXMLUtils::ValeurTexte(ANoeud, QStringLiteral("AdresseEMail"), QString());

    // A present element is the whole set, empty included ("mail no errors"); only its absence
    // gives the defaults.
    if (!ANoeud.SelectNode(NoeudErreursAEnvoyer)) {
        ErreursAEnvoyer = ErreursParDefaut();
        return;
    }
    // Emptied first because Inclure only adds: the set may still hold the constructor's defaults
    // or the result of an earlier reading.
    ErreursAEnvoyer = {};
    const TListeNoeudsDOM textes = ANoeud.SelectNodes(NoeudErreursAEnvoyer + u'/' + NoeudTypeErreurCAS + QStringLiteral("/text ()"));
    for (int32_t i = 0; i < textes.Length(); ++i) {
        const QString texte = textes.Item(i).NodeValue();
        TypeErreurCAS erreur;
        // A name that the enumeration does not know is left out and the reading goes on with the
        // next one. The journal, when given, keeps the text exactly as found; a name that appears
        // twice counts once.
        if (ValeurParNom(texte, erreur)) ErreursAEnvoyer.Inclure(erreur);
        else if (AJournal) AJournal->append(LoadResString(SJournalErreurCasInconnue) + texte);
    }
}

// Makes the standalone document that the binary forms carry as a single string; DepuisTexteXml is
// its counterpart.
QString TypeParamAuthCas::EnTexteXml() const
{
    TDocumentDOM document = TXMLUtils::NouveauDocumentAvecRacine(NoeudRacineCas);
    SerialiserDansXml(document.DocumentElement());
    return TXMLUtils::DocumentEnChaine(document, false);
}

// The text is loaded before any field is touched, so one that cannot be loaded raises and leaves
// the record as it was.
void TypeParamAuthCas::DepuisTexteXml(const QString& ATexte)
{
    // a loaded document always has its root element
    DeserialiserDepuisXml(ChargerXmlDelegation(ATexte).DocumentElement());
}

// Two records are equal when each setting matches, the filters being compared without regard to
// order. The parameter A hides the alias of that name declared above.
bool operator==(const TypeParamAuthCas& A, const TypeParamAuthCas& B)
{
    // A field added to the record must be added here as well as to both XML methods; otherwise two
    // sets that differ only by it would pass for identical.
    if (A.IDModeleConfig != B.IDModeleConfig || A.ModelePersonnalisee != B.ModelePersonnalisee ||
        A.LoginDirect != B.LoginDirect || A.AccesInviteSansCAS != B.AccesInviteSansCAS ||
        A.DirectToutLeTemps != B.DirectToutLeTemps || A.DirectPasDeReponse != B.DirectPasDeReponse ||
        A.ConfigStandard != B.ConfigStandard || A.UrlServeurCas != B.UrlServeurCas || A.UrlLoginCas != B.UrlLoginCas ||
        A.UrlValidationCas != B.UrlValidationCas || A.ModePremiereConnexion != B.ModePremiereConnexion ||
        A.UtiliserAttributLogin != B.UtiliserAttributLogin || A.IdentifiantIntegrateur != B.IdentifiantIntegrateur ||
        A.ActiverEMail != B.ActiverEMail || A.AdresseEMail != B.AdresseEMail || A.NomsAttributs != B.NomsAttributs)
        return false;
    for (size_t p = 0; p < A.FiltresCategories.size(); ++p)
        if (!MemesValeursFiltre(A.FiltresCategories[p].Valeurs, B.FiltresCategories[p].Valeurs)) return false;
    return A.ErreursAEnvoyer == B.ErreursAEnvoyer;
}

// --- Parameters

TParametresDelegationCas::TParametresDelegationCas(const TGUID& AId, const QString& ANom,
                                                   const TGUID& AIdSourceIdentifiant,
                                                   IAccesseurEspacesModesDeLogin* AAccesseur)
    : inherited(AAccesseur)
{
    // The protocol is fixed at construction and does not come from the caller. FParamAuthCas is
    // not given either: it starts with the creation defaults of its record.
    FProtocole = TypeDelegationAuthentification::daCAS;
    FId = AId;
    FNom = ANom;
    FIdSourceIdentifiant = AIdSourceIdentifiant;
}

void TParametresDelegationCas::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
    // One string after the common part. Deserialiser reads in the same order, and anything added
    // to the stream has to be added at the same place in both.
    AFormateur->EcrireString(FParamAuthCas.EnTexteXml());
}

void TParametresDelegationCas::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresDelegationAuthentification::Deserialiser(AFormateur, AFormat);
    // read whole before it replaces the settings: a text that does not load fails the reading
    TypeParamAuthCas lu;
    // The common part has already gone into this object by now; only the CAS settings wait in lu
    // until their text has been read completely.
    lu.DepuisTexteXml(AFormateur->LireString());
    FParamAuthCas = lu;
}

void TParametresDelegationCas::EcrireXML(TNoeudDOM ANoeud, bool AComplet)
{
    TParametresDelegationAuthentification::EcrireXML(ANoeud, AComplet);
    // The short form is limited to what the base class writes; the CAS settings go only into the
    // complete one, beside the common children.
    if (AComplet) FParamAuthCas.SerialiserDansXml(ANoeud);
}

bool TParametresDelegationCas::LireXML(const TNoeudDOM& ANoeud, int32_t AVersion)
{
    const bool r = TParametresDelegationAuthentification::LireXML(ANoeud, AVersion);
    // Runs whatever the base reading returned, and without a journal, so unknown error names are
    // dropped without a line.
    FParamAuthCas.DeserialiserDepuisXml(ANoeud);
    // Version 2 keeps the active flag in an ActiverAuth child and not in the Actif attribute. This
    // must come after the base reading so that its value is the one that remains; a missing child
    // means inactive.
    if (AVersion == 2) FActif = TXMLUtils::ValeurBool(ANoeud, QStringLiteral("ActiverAuth"), false);
    return r;
}

// The base comparison comes first and settles the case of another protocol. The query then gives
// access to the other side's CAS settings, and an object without that interface counts as
// different.
bool TParametresDelegationCas::EstIdentique(IParametresDelegationAuthentification* AAutre)
{
    if (!TParametresDelegationAuthentification::EstIdentique(AAutre)) return false;
    const RefPtr<IParametresDelegationAuthentificationCAS> autre = Interroger<IParametresDelegationAuthentificationCAS>(AAutre);
    return autre && autre->GetParametresCas() == FParamAuthCas;
}

// Looser than EstIdentique: only the addresses of the CAS server count, so two sets with different
// filters or attribute names can still share a provider.
bool TParametresDelegationCas::EstMemeFournisseur(IParametresDelegationAuthentification* AAutre)
{
    if (!TParametresDelegationAuthentification::EstMemeFournisseur(AAutre)) return false;
    const RefPtr<IParametresDelegationAuthentificationCAS> autre = Interroger<IParametresDelegationAuthentificationCAS>(AAutre);
    if (!autre) return false;
    const TypeParamAuthCas a = autre->GetParametresCas();
    // A standard configuration is known by its server URL alone, a custom one by its login and
    // validation URLs. A standard set and a custom one never match, even with the same server URL,
    // because the ConfigStandard flags must agree.
    if (FParamAuthCas.ConfigStandard) return a.ConfigStandard && a.UrlServeurCas == FParamAuthCas.UrlServeurCas;
    return !a.ConfigStandard && a.UrlLoginCas == FParamAuthCas.UrlLoginCas &&
           a.UrlValidationCas == FParamAuthCas.UrlValidationCas;
}

void TParametresDelegationCas::CopierParametres(IParametresDelegationAuthentification* ASource)
{
    TParametresDelegationAuthentification::CopierParametres(ASource);
    const RefPtr<IParametresDelegationAuthentificationCAS> source = Interroger<IParametresDelegationAuthentificationCAS>(ASource);
    // A source without CAS settings raises here, so the caller cannot take the copy for complete
    // while the old CAS settings are still in place.
    if (!source) throw EIntfCastError(LoadResString(SInterfaceNonSupportee));
    FParamAuthCas = source->GetParametresCas();
}

// --- Authentication-server records

void TDelegationCASAS::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TDelegationAuthentificationAS::Serialiser(AFormateur, AFormat);
    // FTexteCAS is carried as it is, without being parsed, after the common part; the matching
    // reading follows the same order.
    AFormateur->EcrireString(FTexteCAS);
}

void TDelegationCASAS::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TDelegationAuthentificationAS::Deserialiser(AFormateur, AFormat);
    FTexteCAS = AFormateur->LireString();
}

void TParametresASDelegationCAS::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresASDelegationAuthentification::Serialiser(AFormateur, AFormat);
    // Two strings follow each other here and nothing in their type tells them apart. The reading
    // must take FTexteCAS first, or the settings would be loaded from the wrong text.
    AFormateur->EcrireString(FTexteCAS);
    AFormateur->EcrireString(FParamAuthCas.EnTexteXml());
}

void TParametresASDelegationCAS::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresASDelegationAuthentification::Deserialiser(AFormateur, AFormat);
    FTexteCAS = AFormateur->LireString();
    // As for the settings above, a separate record receives the XML, so a text that fails to load
    // leaves FParamAuthCas untouched.
    TypeParamAuthCas lu;
    lu.DepuisTexteXml(AFormateur->LireString());
    FParamAuthCas = lu;
}
