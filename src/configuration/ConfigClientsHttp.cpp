/*
 * Keeps one HTTP client configuration consistent while it is set, derived from, read from XML,
 * written back and merged. Every change of a setting through its methods advances FRevision, and a
 * proxy, exception or script address put to use also joins its known list. Lookups are binary
 * searches, so the lists have to stay sorted ignoring case. Credentials live in two arrays kept in
 * step by index, FTabProxiesAvecInfoAuth and FTabInfoAuth. LireXml goes through the setters and
 * EcrireXml writes only part of the fields; MemesParametresStockes and the final merge function
 * work on that same stored part.
 */
#include "configuration/ConfigClientsHttp.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/text/Comparaisons.h"
#include "core/text/UtilitairesChaines.h"
#include "serialisation/xml/XMLUtils.h"
#include <algorithm>
#include <utility>
#include <vector>

// Raised by LireXml when the Schema element of a proxy's credentials is not an integer; %s
// receives the text as read.
VW_RESOURCESTRING(SEntierSchemaIncorrect, "'%s' n'est pas une valeur entière correcte");

namespace {

namespace Xml {
// All the stored settings sit under this one child of the root. These texts are the file format
// itself: after a change to one of them, the setting in files already written is no longer found.
const QString Version1 = QStringLiteral("Version1");
const QString UtiliserVersionsTLSDuSysteme = QStringLiteral("UtiliserVersionsTLSDuSysteme");
const QString GenreConfigProxy = QStringLiteral("GenreConfigProxy");
const QString ProxyHttpVelloria = QStringLiteral("ProxyHttpVelloria");
const QString ProxyHttpsVelloria = QStringLiteral("ProxyHttpsVelloria");
const QString ExceptionsProxiesVelloria = QStringLiteral("ExceptionsProxiesVelloria");
const QString UrlConfigProxies = QStringLiteral("UrlConfigProxies");
const QString ProxiesConnus = QStringLiteral("ProxiesConnus");
const QString ExceptionsProxiesConnues = QStringLiteral("ExceptionsProxiesConnues");
const QString UrlConfigProxiesConnues = QStringLiteral("UrlConfigProxiesConnues");
const QString UrlTest = QStringLiteral("UrlTest");
const QString InfoAuthProxies = QStringLiteral("InfoAuthProxies");
const QString InfoAuthProxy = QStringLiteral("InfoAuthProxy");
// Serves twice: as the element of each entry in ProxiesConnus, and as the attribute naming the
// proxy of an InfoAuthProxy element.
const QString Proxy = QStringLiteral("Proxy");
const QString Exception = QStringLiteral("Exception");
const QString Url = QStringLiteral("Url");
const QString Schema = QStringLiteral("Schema");
const QString Identifiant = QStringLiteral("Identifiant");
const QString MotDePasse = QStringLiteral("MotDePasse");
} // namespace Xml

QString Rogner(const QString& ATexte)
{
    return RognerChaine(ATexte);
}

// Negative, zero or positive, as A comes before, equals or follows B ignoring case. Sorting and
// searching must both use this order, otherwise Chercher would miss entries that are present.
int32_t Comparer(const QString& A, const QString& B)
{
    int32_t r = 0;
    ComparerChainesSansCasse(A, B, r);
    return r;
}

// The position of AValeur in the sorted list ignoring case, or where it goes (ATrouve false).
qsizetype Chercher(const QStringList& AListe, const QString& AValeur, bool& ATrouve)
{
    // The place sought stays within bas to haut, haut excluded from the comparisons. Looking for
    // "d" in {"a", "c", "e"}: milieu 1 gives "c", so bas becomes 2; milieu 2 gives "e", so haut
    // becomes 2; the answer is 2, where "d" would go in before "e". An empty list answers 0.
    qsizetype bas = 0, haut = AListe.size();
    while (bas < haut) {
        const qsizetype milieu = (bas + haut) / 2;
        const int32_t c = Comparer(AListe[milieu], AValeur);
        if (c == 0) {
            ATrouve = true;
            return milieu;
        }
        if (c < 0) bas = milieu + 1;
        else haut = milieu;
    }
    ATrouve = false;
    return bas;
}

// AValeur is compared as it stands; a caller whose text may carry outer spaces trims it first.
bool Contient(const QStringList& AListe, const QString& AValeur)
{
    bool trouve = false;
    Chercher(AListe, AValeur, trouve);
    return trouve;
}

// The list rule: trimmed, never empty, once ignoring case, at its sorted place.
bool AjouterDansListe(QStringList& AListe, const QString& AValeur)
{
    // Trimmed before the search, so that the same name with outer spaces counts as a duplicate.
    const QString v = Rogner(AValeur);
    if (v.isEmpty()) return false;
    bool trouve = false;
    const qsizetype i = Chercher(AListe, v, trouve);
    // The entry already present keeps its own letter case: adding "PROXY:80" to a list holding
    // "proxy:80" changes nothing and answers false.
    if (trouve) return false;
    AListe.insert(i, v);
    return true;
}

bool SupprimerDeListe(QStringList& AListe, const QString& AValeur)
{
    // Trimmed as on insertion, so the text that added an entry also removes it.
    const QString v = Rogner(AValeur);
    bool trouve = false;
    const qsizetype i = Chercher(AListe, v, trouve);
    if (!trouve) return false;
    AListe.removeAt(i);
    return true;
}

// The same list object: the same shared storage (an empty list is one object, as a nil array).
bool MemeTableau(const QStringList& A, const QStringList& B)
{
    // Qt lists share their storage after an assignment until one of them is modified, so a plain
    // copy still counts as the same list here. Equal content in separate storage does not, unless
    // both lists are empty.
    return &A == &B || (A.isEmpty() && B.isEmpty()) || (A.size() == B.size() && A.constData() == B.constData());
}

QString Copie(const QString& A)
{
    // Builds a new buffer from the characters; a plain QString copy would share the one of A.
    return QString(A.constData(), A.size());
}

// The result has its own storage, so MemeTableau takes a non-empty copy for a different list, and
// giving it to a list setter counts as a change.
QStringList CopieListe(const QStringList& A)
{
    QStringList r;
    r.reserve(A.size());
    for (const QString& s : A) r.append(Copie(s));
    return r;
}

QStringList TextesDe(const TNoeudDOM& ARacine, const QString& AXPath)
{
    QStringList r;
    const TListeNoeudsDOM noeuds = SelectionnerNoeuds(ARacine, AXPath);
    for (int32_t i = 0; i < noeuds.Length(); ++i) r.append(TXMLUtils::ValeurTexte(noeuds.Item(i), QString(), QString()));
    return r;
}

void EcrireListe(TNoeudDOM AParent, const QString& ANom, const QString& AElement, const QStringList& AListe)
{
    // The enclosing element is written even for an empty list.
    const TNoeudDOM n = TXMLUtils::AjouterNoeudFils(AParent, ANom);
    for (const QString& s : AListe) TXMLUtils::AjouterNoeudTexte(n, AElement, s);
}

// Compares the enciphered forms and the comparison modes as stored, without deciphering anything.
// The scheme counts too: the same name and password under Basic and under Digest are different
// credentials.
bool MemesInfoAuth(const TypeInfoAuthHttp& A, const TypeInfoAuthHttp& B)
{
    return A.Schema == B.Schema && A.Identifiant.FValeurChiffree == B.Identifiant.FValeurChiffree &&
           A.Identifiant.FModeComparaison == B.Identifiant.FModeComparaison &&
           A.MotDePasse.FValeurChiffree == B.MotDePasse.FValeurChiffree &&
           A.MotDePasse.FModeComparaison == B.MotDePasse.FModeComparaison;
}

// The entries of AModifie absent from ABase are added to ADestination, those of ABase absent
// from AModifie removed from it.
bool FusionnerListe(const QStringList& ABase, const QStringList& AModifie, QStringList& ADestination)
{
    // The call stands to the left of || in both loops because the other order would skip it once
    // change is true, and only the first difference would be merged. With base {a, b}, modified
    // {b, c} and destination {a, b, d}, a is removed and c added, giving {b, c, d}. Entries
    // differing only in letter case count as the same, so such an edit is not carried over.
    bool change = false;
    for (const QString& s : ABase)
        if (!Contient(AModifie, s)) change = SupprimerDeListe(ADestination, s) || change;
    for (const QString& s : AModifie)
        if (!Contient(ABase, s)) change = AjouterDansListe(ADestination, s) || change;
    return change;
}

template <typename T>
bool FusionnerValeur(const T& ABase, const T& AModifie, T& ADestination)
{
    // A value AModifie left alone never overwrites the destination's: base p1, modified p1,
    // destination p2 stays p2. When both sides changed it, AModifie wins: base p1, modified p3,
    // destination p2 becomes p3. A destination already holding the new value reports no change.
    if (ABase == AModifie || ADestination == AModifie) return false;
    ADestination = AModifie;
    return true;
}

} // namespace

// --- setters

void TypeConfigClientsHttp::SetUserAgent(const QString& AValeur)
{
    const QString v = Rogner(AValeur);
    if (v == FUserAgent) return;
    FUserAgent = v;
    IncRevision();
}

void TypeConfigClientsHttp::SetUtiliserVersionsTLSDuSysteme(bool AValeur)
{
    if (AValeur == FUtiliserVersionsTLSDuSysteme) return;
    FUtiliserVersionsTLSDuSysteme = AValeur;
    IncRevision();
}

void TypeConfigClientsHttp::SetSansSupportTls1_3(bool AValeur)
{
    if (AValeur == FSansSupportTls1_3) return;
    FSansSupportTls1_3 = AValeur;
    IncRevision();
}

void TypeConfigClientsHttp::SetAnciennesVersionsTLS(bool AValeur)
{
    if (AValeur == FAnciennesVersionsTLS) return;
    FAnciennesVersionsTLS = AValeur;
    IncRevision();
}

void TypeConfigClientsHttp::SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AValeur)
{
    if (AValeur == FGenreConfigProxy) return;
    FGenreConfigProxy = AValeur;
    IncRevision();
}

namespace {
// A proxy setter: the field changes on a case-sensitive difference, and the new name is known.
void AffecterProxy(TypeConfigClientsHttp& AConfig, QString& AChamp, const QString& AValeur)
{
    const QString v = Rogner(AValeur);
    if (v == AChamp) return;
    AChamp = v;
    AConfig.IncRevision();
    // An empty name is ignored by the list rule, so clearing a proxy adds nothing, and the name it
    // had before stays known. A wholly new name advances the revision by two, once for the field
    // and once for the list; one differing only in letter case advances it by one, since the list
    // already has it.
    AConfig.AjouterProxyConnu(v);
}
} // namespace

void TypeConfigClientsHttp::SetProxyHttpSysteme(const QString& AValeur)
{
    AffecterProxy(*this, FProxyHttpSysteme, AValeur);
}

void TypeConfigClientsHttp::SetProxyHttpsSysteme(const QString& AValeur)
{
    AffecterProxy(*this, FProxyHttpsSysteme, AValeur);
}

void TypeConfigClientsHttp::SetProxyHttpVelloria(const QString& AValeur)
{
    AffecterProxy(*this, FProxyHttpVelloria, AValeur);
}

void TypeConfigClientsHttp::SetProxyHttpsVelloria(const QString& AValeur)
{
    AffecterProxy(*this, FProxyHttpsVelloria, AValeur);
}

void TypeConfigClientsHttp::SetUrlConfigProxies(const QString& AValeur)
{
    const QString v = Rogner(AValeur);
    if (v == FUrlConfigProxies) return;
    FUrlConfigProxies = v;
    IncRevision();
    // The address replaced stays in the known list, where it can be chosen again; an empty one is
    // not added.
    AjouterUrlConfigProxiesConnue(v);
}

namespace {
// Emptied (one revision), then each entry added by the list rule: trimmed, the first of the
// entries equal without case kept, sorted. Sorted at once rather than inserted one by one, so
// that a list of a hundred thousand entries is still read in a moment.
bool AffecterListe(TypeConfigClientsHttp& AConfig, QStringList& AChamp, const QStringList& AValeur)
{
    // Giving a field its own list back leaves both the content and the revision alone.
    if (MemeTableau(AChamp, AValeur)) return false;
    QStringList nouvelle;
    nouvelle.reserve(AValeur.size());
    for (const QString& s : AValeur) {
        const QString v = Rogner(s);
        if (!v.isEmpty()) nouvelle.append(v);
    }
    // The sort has to be stable: among entries equal ignoring case, the first given must stay
    // first, as the next loop keeps that one. {"b", "A", "a"} sorts to {"A", "a", "b"} and ends as
    // {"A", "b"}.
    std::stable_sort(nouvelle.begin(), nouvelle.end(), [](const QString& A, const QString& B) { return Comparer(A, B) < 0; });
    QStringList r;
    r.reserve(nouvelle.size());
    // After sorting, duplicates are neighbours, so comparing with the last entry kept is enough.
    for (const QString& v : nouvelle)
        if (r.isEmpty() || Comparer(r.last(), v) != 0) r.append(v);
    AChamp = r;
    // One for the emptying and one for each entry kept, as if they had been added one at a time:
    // two entries advance the revision by 3, an empty result by 1.
    AConfig.FRevision += 1 + int32_t(r.size());
    return true;
}
} // namespace

void TypeConfigClientsHttp::SetTabExceptionsProxiesSysteme(const QStringList& AValeur)
{
    if (!AffecterListe(*this, FTabExceptionsProxiesSysteme, AValeur)) return;
    // Runs over the field as stored, already trimmed and without duplicates, while only the known
    // list is modified. Exceptions that have left the field remain known.
    for (const QString& e : FTabExceptionsProxiesSysteme) AjouterExceptionProxiesConnue(e);
}

void TypeConfigClientsHttp::SetTabExceptionsProxiesVelloria(const QStringList& AValeur)
{
    if (!AffecterListe(*this, FTabExceptionsProxiesVelloria, AValeur)) return;
    for (const QString& e : FTabExceptionsProxiesVelloria) AjouterExceptionProxiesConnue(e);
}

void TypeConfigClientsHttp::SetTabProxiesConnus(const QStringList& AValeur)
{
    // Replaces the known list outright, including names in use at the moment. That is why LireXml
    // calls the known-list setters before those of the proxies and exceptions.
    AffecterListe(*this, FTabProxiesConnus, AValeur);
}

void TypeConfigClientsHttp::SetTabExceptionsProxiesConnues(const QStringList& AValeur)
{
    AffecterListe(*this, FTabExceptionsProxiesConnues, AValeur);
}

void TypeConfigClientsHttp::SetTabUrlConfigProxiesConnues(const QStringList& AValeur)
{
    AffecterListe(*this, FTabUrlConfigProxiesConnues, AValeur);
}

void TypeConfigClientsHttp::SetTabUrlTest(const QStringList& AValeur)
{
    AffecterListe(*this, FTabUrlTest, AValeur);
}

// --- known lists

void TypeConfigClientsHttp::AjouterProxyConnu(const QString& AProxy)
{
    if (AjouterDansListe(FTabProxiesConnus, AProxy)) IncRevision();
}

bool TypeConfigClientsHttp::ProxyConnuModifiable(const QString& AProxy) const
{
    return !AProxy.isEmpty() && AProxy.compare(FProxyHttpSysteme, Qt::CaseInsensitive) != 0 &&
           AProxy.compare(FProxyHttpsSysteme, Qt::CaseInsensitive) != 0;
}

void TypeConfigClientsHttp::SupprimerProxyConnu(const QString& AProxy)
{
    // A system proxy is left alone entirely, its credentials included. For another one, the
    // revision can advance up to four times: for the known list, each of the two own proxies and
    // the credentials.
    if (!ProxyConnuModifiable(AProxy)) return;
    if (SupprimerDeListe(FTabProxiesConnus, AProxy)) IncRevision();
    const QString v = Rogner(AProxy);
    // The test for empty keeps a blank name from matching a field that is already empty and
    // advancing the revision for nothing.
    if (!FProxyHttpVelloria.isEmpty() && FProxyHttpVelloria.compare(v, Qt::CaseInsensitive) == 0) {
        FProxyHttpVelloria.clear();
        IncRevision();
    }
    if (!FProxyHttpsVelloria.isEmpty() && FProxyHttpsVelloria.compare(v, Qt::CaseInsensitive) == 0) {
        FProxyHttpsVelloria.clear();
        IncRevision();
    }
    SupprimerInfoAuthDeProxy(AProxy);
}

void TypeConfigClientsHttp::AjouterExceptionProxiesConnue(const QString& AException)
{
    if (AjouterDansListe(FTabExceptionsProxiesConnues, AException)) IncRevision();
}

// An exception in the system's list has to stay known as long as it is there. An empty text
// answers true, yet removing it then finds nothing to remove.
bool TypeConfigClientsHttp::ExceptionProxiesConnueModifiable(const QString& AException) const
{
    return !Contient(FTabExceptionsProxiesSysteme, Rogner(AException));
}

void TypeConfigClientsHttp::SupprimerExceptionProxiesConnue(const QString& AException)
{
    if (!ExceptionProxiesConnueModifiable(AException)) return;
    if (SupprimerDeListe(FTabExceptionsProxiesConnues, AException)) IncRevision();
    // Also taken out of the product's own exceptions, otherwise one still in use would be missing
    // from the known list.
    if (SupprimerDeListe(FTabExceptionsProxiesVelloria, AException)) IncRevision();
}

void TypeConfigClientsHttp::AjouterUrlConfigProxiesConnue(const QString& AUrl)
{
    if (AjouterDansListe(FTabUrlConfigProxiesConnues, AUrl)) IncRevision();
}

void TypeConfigClientsHttp::SupprimerUrlConfigProxiesConnue(const QString& AUrl)
{
    if (SupprimerDeListe(FTabUrlConfigProxiesConnues, AUrl)) IncRevision();
    // The address in use is cleared with its known entry, compared without case as the list does.
    // The mode is not touched: under gcpUrlConfig, TryGetProxyEffectif then answers a direct
    // connection.
    if (!FUrlConfigProxies.isEmpty() && FUrlConfigProxies.compare(Rogner(AUrl), Qt::CaseInsensitive) == 0) {
        FUrlConfigProxies.clear();
        IncRevision();
    }
}

void TypeConfigClientsHttp::AjouterUrlTest(const QString& AUrl)
{
    if (AjouterDansListe(FTabUrlTest, AUrl)) IncRevision();
}

// True only for an address in the stored list, so the built-in one is not modifiable unless it has
// been added there too.
bool TypeConfigClientsHttp::UrlTestModifiable(const QString& AUrl) const
{
    return Contient(FTabUrlTest, Rogner(AUrl));
}

void TypeConfigClientsHttp::SupprimerUrlTest(const QString& AUrl)
{
    if (SupprimerDeListe(FTabUrlTest, AUrl)) IncRevision();
}

// --- credentials

bool TypeConfigClientsHttp::TryGetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                                                uint32_t& ASchemaRetenu, TypeInfoAuthHttp& AInfoAuth)
{
    using namespace SchemasAuthHttp;
    // The scheme named first is taken if it is Digest or Basic; otherwise the mask ASchemas
    // decides, Digest before Basic. With another scheme first and both bits in the mask, Digest is
    // retained. 0 means that neither was asked for. ASchemaRetenu is set even when the answer is
    // false.
    if (APremierSchema == DIGEST || APremierSchema == BASIC) ASchemaRetenu = APremierSchema;
    else if (ASchemas & DIGEST) ASchemaRetenu = DIGEST;
    else if (ASchemas & BASIC) ASchemaRetenu = BASIC;
    else ASchemaRetenu = 0;
    bool trouve = false;
    const qsizetype i = Chercher(FTabProxiesAvecInfoAuth, AProxy, trouve);
    // The second test covers a credentials array shorter than the list of proxies: such a proxy
    // counts as having none.
    if (!trouve || i >= qsizetype(FTabInfoAuth.size())) return false;
    TypeInfoAuthHttp& stockees = FTabInfoAuth[size_t(i)];
    bool resultat = false;
    if (ASchemaRetenu != 0) {
        if (stockees.Schema == ASchemaRetenu) {
            // the caller has just been refused with them: asking again would loop
            resultat = !MemesInfoAuth(AInfoAuth, stockees);
        } else {
            // The same name and password are tried under the scheme now asked for, which is
            // remembered for later calls. The answer is true whatever the caller tried before, as
            // the scheme is new; if these are refused as well, the next call with that scheme
            // finds them equal and answers false.
            stockees.Schema = ASchemaRetenu;
            IncRevision();
            resultat = true;
        }
    } else if (stockees.Schema == DIGEST || stockees.Schema == BASIC) {
        // No usable scheme was asked for, so the stored credentials are offered under the scheme
        // they were last kept with.
        ASchemaRetenu = stockees.Schema;
        resultat = true;
    }
    // AInfoAuth works both ways: it comes in with the credentials just tried and is replaced only
    // on success.
    if (resultat) AInfoAuth = stockees.Dupliquer();
    return resultat;
}

void TypeConfigClientsHttp::SetInfoAuthProxy(const QString& AProxy, const TypeInfoAuthHttp& AInfoAuth)
{
    bool trouve = false;
    // AProxy is neither trimmed nor put in the known list here; the search ignores case, so a
    // proxy has one set of credentials whatever the case of its name.
    const qsizetype i = Chercher(FTabProxiesAvecInfoAuth, AProxy, trouve);
    if (trouve && i < qsizetype(FTabInfoAuth.size())) {
        FTabInfoAuth[size_t(i)] = AInfoAuth.Dupliquer();
    } else {
        FTabProxiesAvecInfoAuth.insert(i, Copie(AProxy));
        // Inserted at the same index as the name, which keeps element i of one array matching
        // element i of the other. The minimum keeps the position within the array if it is the
        // shorter of the two.
        FTabInfoAuth.insert(FTabInfoAuth.begin() + std::min<qsizetype>(i, qsizetype(FTabInfoAuth.size())), AInfoAuth.Dupliquer());
    }
    // Advances even when equal credentials are stored again; a caller for whom that matters
    // compares first, as the merge does.
    IncRevision();
}

void TypeConfigClientsHttp::SupprimerInfoAuthDeProxy(const QString& AProxy)
{
    bool trouve = false;
    const qsizetype i = Chercher(FTabProxiesAvecInfoAuth, AProxy, trouve);
    if (!trouve) return;
    FTabProxiesAvecInfoAuth.removeAt(i);
    // Both arrays lose the same index, otherwise every later proxy would be given its neighbour's
    // credentials.
    if (i < qsizetype(FTabInfoAuth.size())) FTabInfoAuth.erase(FTabInfoAuth.begin() + i);
    IncRevision();
}

void TypeConfigClientsHttp::InsererDansTabExceptions(const QString& AException, QStringList& ATab)
{
    bool trouve = false;
    const qsizetype i = Chercher(ATab, AException, trouve);
    if (!trouve) ATab.insert(i, AException);
}

// --- derivations

TypeConfigClientsHttp TypeConfigClientsHttp::Dupliquer() const
{
    // Fields are copied one by one, so a new field has to be added here or the copy keeps its
    // default. The two credential arrays are left out on purpose, and the copy's stay empty.
    TypeConfigClientsHttp r;
    // The copy keeps the revision, so comparing revisions shows whether it is still up to date.
    r.FRevision = FRevision;
    r.FUserAgent = Copie(FUserAgent);
    r.FUtiliserVersionsTLSDuSysteme = FUtiliserVersionsTLSDuSysteme;
    r.FSansSupportTls1_3 = FSansSupportTls1_3;
    r.FAnciennesVersionsTLS = FAnciennesVersionsTLS;
    r.FGenreConfigProxy = FGenreConfigProxy;
    r.FProxyHttpSysteme = Copie(FProxyHttpSysteme);
    r.FProxyHttpsSysteme = Copie(FProxyHttpsSysteme);
    r.FTabExceptionsProxiesSysteme = CopieListe(FTabExceptionsProxiesSysteme);
    r.FProxyHttpVelloria = Copie(FProxyHttpVelloria);
    r.FProxyHttpsVelloria = Copie(FProxyHttpsVelloria);
    r.FTabExceptionsProxiesVelloria = CopieListe(FTabExceptionsProxiesVelloria);
    r.FUrlConfigProxies = Copie(FUrlConfigProxies);
    r.FTabProxiesConnus = CopieListe(FTabProxiesConnus);
    r.FTabExceptionsProxiesConnues = CopieListe(FTabExceptionsProxiesConnues);
    r.FTabUrlConfigProxiesConnues = CopieListe(FTabUrlConfigProxiesConnues);
    r.FTabUrlTest = CopieListe(FTabUrlTest);
    return r;
}

TypeInfoProxyHttp TypeConfigClientsHttp::ConstruireInfoProxyDeGenre(TypeGenreConfigProxyClientsHttp AGenre) const
{
    QString http, https;
    QStringList exceptions;
    switch (AGenre) {
    case TypeGenreConfigProxyClientsHttp::gcpConfigSysteme:
        http = FProxyHttpSysteme;
        https = FProxyHttpsSysteme;
        exceptions = FTabExceptionsProxiesSysteme;
        break;
    case TypeGenreConfigProxyClientsHttp::gcpConfigVelloria:
        http = FProxyHttpVelloria;
        https = FProxyHttpsVelloria;
        exceptions = FTabExceptionsProxiesVelloria;
        break;
    // The script and discovery modes leave both proxies empty and so give NO_PROXY below: their
    // proxy depends on the request and goes through TryGetProxyEffectif.
    default: break;
    }
    TypeInfoProxyHttp r;
    // One proxy of the two is enough for NAMED_PROXY. With neither, the exceptions are dropped,
    // having nothing to be exceptions to.
    if (http.isEmpty() && https.isEmpty()) {
        r.GenreConfig = AccesProxyHttp::NO_PROXY;
        return r;
    }
    r.GenreConfig = AccesProxyHttp::NAMED_PROXY;
    r.ServeurProxy = ProxiesHttpEnTexte(CreerProxiesHttp(http, https));
    r.PasDeProxyPour = exceptions.join(u';');
    return r;
}

TypeInfoCreationSessionClientsHttp TypeConfigClientsHttp::ConstruireInfoCreation(bool AAnciennesVersionsTLS) const
{
    TypeInfoCreationSessionClientsHttp r;
    r.UserAgent = FUserAgent;
    r.InfoProxy = ConstruireInfoProxy();
    r.UtiliserVersionsTLSDuSysteme = FUtiliserVersionsTLSDuSysteme;
    r.SansSupportTls1_3 = FSansSupportTls1_3;
    // Taken from the argument and not from FAnciennesVersionsTLS, so the caller decides for each
    // session.
    r.AnciennesVersionsTLS = AAnciennesVersionsTLS;
    return r;
}

void TypeConfigClientsHttp::AffecterInfoProxySysteme(const TypeInfoProxyHttp& AInfoProxy)
{
    // Only the fields in use are emptied; the proxies and exceptions they held stay in the known
    // lists. Each step changes nothing when its field is already empty, so repeating the call does
    // not advance the revision.
    if (AInfoProxy.GenreConfig == AccesProxyHttp::NO_PROXY) {
        if (!FProxyHttpSysteme.isEmpty()) {
            FProxyHttpSysteme.clear();
            IncRevision();
        }
        if (!FProxyHttpsSysteme.isEmpty()) {
            FProxyHttpsSysteme.clear();
            IncRevision();
        }
        SetTabExceptionsProxiesSysteme(QStringList());
        return;
    }
    const TypeProxiesHttp proxies = TexteEnProxiesHttp(AInfoProxy.ServeurProxy);
    // Every proxy in the text becomes known, including those for protocols other than the two kept
    // below.
    for (const TypeProxyHttp& p : proxies) AjouterProxyConnu(p.Adresse);
    SetProxyHttpSysteme(GetProxyPourProtocole(proxies, QStringLiteral("http")));
    SetProxyHttpsSysteme(GetProxyPourProtocole(proxies, QStringLiteral("https")));
    const QStringList exceptions = ExceptionsDeTexte(AInfoProxy.PasDeProxyPour);
    // A freshly parsed list does not share the field's storage, so without this test the setter
    // would advance the revision for equal exceptions each time the system settings are read
    // again.
    if (exceptions != FTabExceptionsProxiesSysteme) SetTabExceptionsProxiesSysteme(exceptions);
}

void TypeConfigClientsHttp::AppliquerPropositionModif(const TypePropositionModifConfigClientsHttp& AProposition)
{
    // The mode is always applied, but only the details of the mode chosen are taken. Those of the
    // other modes stay stored and are found again on switching back.
    SetGenreConfigProxy(AProposition.GenreConfigProxy);
    if (AProposition.GenreConfigProxy == TypeGenreConfigProxyClientsHttp::gcpConfigVelloria) {
        SetProxyHttpVelloria(AProposition.ProxyHttpVelloria);
        SetProxyHttpsVelloria(AProposition.ProxyHttpsVelloria);
        SetTabExceptionsProxiesVelloria(AProposition.TabExceptionsProxiesVelloria);
    } else if (AProposition.GenreConfigProxy == TypeGenreConfigProxyClientsHttp::gcpUrlConfig) {
        SetUrlConfigProxies(AProposition.UrlConfigProxies);
    }
}

bool TypeConfigClientsHttp::TryGetProxyEffectif(const QString& ANomServeur, bool AHttps, QString& AProxy,
                                                QString& AUrlAutoProxy) const
{
    // Both answers start empty: true with an empty AProxy means a direct connection.
    AProxy.clear();
    AUrlAutoProxy.clear();
    switch (FGenreConfigProxy) {
    case TypeGenreConfigProxyClientsHttp::gcpConfigSysteme:
        AProxy = GetProxyEffectifConfigSysteme(ANomServeur, AHttps);
        return true;
    case TypeGenreConfigProxyClientsHttp::gcpConfigVelloria:
        // A server among the exceptions leaves AProxy empty and so is reached directly.
        if (!HoteDansExceptionsProxy(FTabExceptionsProxiesVelloria, ANomServeur))
            AProxy = AHttps ? FProxyHttpsVelloria : FProxyHttpVelloria;
        return true;
    case TypeGenreConfigProxyClientsHttp::gcpUrlConfig:
        // Without an address there is no script to run, so the answer is a direct connection.
        // Answering false here would ask for discovery, as an empty AUrlAutoProxy does.
        if (FUrlConfigProxies.isEmpty()) return true;
        AUrlAutoProxy = FUrlConfigProxies;
        return false;
    case TypeGenreConfigProxyClientsHttp::gcpWpad: return false;
    }
    // Reached only by a value outside the four modes, which connects directly.
    return true;
}

QString TypeConfigClientsHttp::GetProxyEffectifConfigSysteme(const QString& ANomServeur, bool AHttps) const
{
    // FGenreConfigProxy is not looked at, so this answers from the system fields whatever the mode
    // in force.
    if (HoteDansExceptionsProxy(FTabExceptionsProxiesSysteme, ANomServeur)) return {};
    return AHttps ? FProxyHttpsSysteme : FProxyHttpSysteme;
}

QStringList TypeConfigClientsHttp::GetTabUrlTestPlusBuiltIn() const
{
    // The built-in address is put in front on each call and does not enter FTabUrlTest, so it is
    // not written to the file.
    return QStringList{UrlTestIntegree} + FTabUrlTest;
}

// --- the file

void TypeConfigClientsHttp::LireXml(const TNoeudDOM& ARacine)
{
    // A missing root or Version1 element leaves the record as it was, revision included.
    const TNoeudDOM v = ARacine ? ARacine.SelectNode(Xml::Version1) : TNoeudDOM();
    if (!v) return;
    // The known lists come first because their setters replace the whole list, while the proxy,
    // exception and address setters below add to it. In the other order, a proxy in use but absent
    // from the file's known list would be lost from it.
    SetTabProxiesConnus(TextesDe(v, Xml::ProxiesConnus + u'/' + Xml::Proxy));
    SetTabExceptionsProxiesConnues(TextesDe(v, Xml::ExceptionsProxiesConnues + u'/' + Xml::Exception));
    SetTabUrlConfigProxiesConnues(TextesDe(v, Xml::UrlConfigProxiesConnues + u'/' + Xml::Url));
    // this element holds the old-versions switch, in the reader as in the writer
    const QString tls = TXMLUtils::ValeurTexte(v, Xml::UtiliserVersionsTLSDuSysteme, QString());
    // A missing or empty element leaves the current switch as it is.
    if (!tls.isEmpty()) SetAnciennesVersionsTLS(BooleenXsd(tls));
    TypeGenreConfigProxyClientsHttp genre = TypeGenreConfigProxyClientsHttp::gcpConfigSysteme;
    const QString texteGenre = TXMLUtils::ValeurTexte(v, Xml::GenreConfigProxy, QString());
    // a name that is none of the four modes reads as the system's settings
    if (!ValeurParNom(texteGenre, genre)) genre = TypeGenreConfigProxyClientsHttp::gcpConfigSysteme;
    SetGenreConfigProxy(genre);
    SetProxyHttpVelloria(TXMLUtils::ValeurTexte(v, Xml::ProxyHttpVelloria, QString()));
    SetProxyHttpsVelloria(TXMLUtils::ValeurTexte(v, Xml::ProxyHttpsVelloria, QString()));
    SetTabExceptionsProxiesVelloria(TextesDe(v, Xml::ExceptionsProxiesVelloria + u'/' + Xml::Exception));
    SetUrlConfigProxies(TXMLUtils::ValeurTexte(v, Xml::UrlConfigProxies, QString()));
    SetTabUrlTest(TextesDe(v, Xml::UrlTest + u'/' + Xml::Url));
    FTabProxiesAvecInfoAuth.clear();
    FTabInfoAuth.clear();
    // One for the emptying, then one for each entry read, counted as AffecterListe does.
    IncRevision();
    const TListeNoeudsDOM infos = SelectionnerNoeuds(v, Xml::InfoAuthProxies + u'/' + Xml::InfoAuthProxy);
    // the last of the entries of one proxy wins, as stored one after the other
    std::vector<std::pair<QString, TypeInfoAuthHttp>> lues;
    for (int32_t i = 0; i < infos.Length(); ++i) {
        const TNoeudDOM n = infos.Item(i);
        TypeInfoAuthHttp info;
        const QString schema = TXMLUtils::ValeurTexte(n, Xml::Schema, QString());
        int32_t valeur = 0;
        if (!TryStrToInt(schema, valeur)) throw EConvertError(Format(LoadResString(SEntierSchemaIncorrect), schema));
        // Read as a signed number and stored unsigned, the reverse of what EcrireXml does: "-1"
        // stands for 4294967295.
        info.Schema = uint32_t(valeur);
        info.Identifiant.AffecterHexa(TXMLUtils::ValeurTexte(n, Xml::Identifiant, QString()));
        info.MotDePasse.AffecterHexa(TXMLUtils::ValeurTexte(n, Xml::MotDePasse, QString()));
        lues.emplace_back(n.GetAttribute(Xml::Proxy), std::move(info));
        IncRevision();
    }
    // Sorted because Chercher needs it, and stable so that several entries for one proxy keep the
    // order in which they were read.
    std::stable_sort(lues.begin(), lues.end(), [](const auto& A, const auto& B) { return Comparer(A.first, B.first) < 0; });
    for (size_t i = 0; i < lues.size(); ++i) {
        // An entry followed by one for the same proxy is dropped: A1, A2, B leaves A2 and B.
        if (i + 1 < lues.size() && Comparer(lues[i].first, lues[i + 1].first) == 0) continue;
        FTabProxiesAvecInfoAuth.append(lues[i].first);
        FTabInfoAuth.push_back(std::move(lues[i].second));
    }
}

// The user agent, FUtiliserVersionsTLSDuSysteme, FSansSupportTls1_3 and the system's proxies and
// exceptions are not written. A setting added here also needs its place in LireXml,
// MemesParametresStockes and the merge.
void TypeConfigClientsHttp::EcrireXml(TNoeudDOM ARacine) const
{
    // The previous element goes first, otherwise the root would hold two and the old settings
    // could be read back.
    if (const TNoeudDOM ancien = ARacine.SelectNode(Xml::Version1)) TXMLUtils::SupprimerNoeud(ancien);
    const TNoeudDOM v = TXMLUtils::AjouterNoeudFils(ARacine, Xml::Version1);
    TXMLUtils::AjouterNoeudTexte(v, Xml::UtiliserVersionsTLSDuSysteme,
                                 FAnciennesVersionsTLS ? QStringLiteral("true") : QStringLiteral("false"));
    // a value outside the four modes is never named: it was read as the system's settings
    QString genre = NomValeur(FGenreConfigProxy);
    if (genre.isEmpty()) genre = NomValeur(TypeGenreConfigProxyClientsHttp::gcpConfigSysteme);
    TXMLUtils::AjouterNoeudTexte(v, Xml::GenreConfigProxy, genre);
    TXMLUtils::AjouterNoeudTexte(v, Xml::ProxyHttpVelloria, FProxyHttpVelloria);
    TXMLUtils::AjouterNoeudTexte(v, Xml::ProxyHttpsVelloria, FProxyHttpsVelloria);
    EcrireListe(v, Xml::ExceptionsProxiesVelloria, Xml::Exception, FTabExceptionsProxiesVelloria);
    TXMLUtils::AjouterNoeudTexte(v, Xml::UrlConfigProxies, FUrlConfigProxies);
    EcrireListe(v, Xml::ProxiesConnus, Xml::Proxy, FTabProxiesConnus);
    EcrireListe(v, Xml::ExceptionsProxiesConnues, Xml::Exception, FTabExceptionsProxiesConnues);
    EcrireListe(v, Xml::UrlConfigProxiesConnues, Xml::Url, FTabUrlConfigProxiesConnues);
    EcrireListe(v, Xml::UrlTest, Xml::Url, FTabUrlTest);
    const TNoeudDOM infos = TXMLUtils::AjouterNoeudFils(v, Xml::InfoAuthProxies);
    // Stops at the shorter array, so no proxy is written without its credentials.
    for (qsizetype i = 0; i < FTabProxiesAvecInfoAuth.size() && i < qsizetype(FTabInfoAuth.size()); ++i) {
        const TNoeudDOM n = TXMLUtils::AjouterNoeudFils(infos, Xml::InfoAuthProxy);
        TXMLUtils::AffecterAttribut(n, Xml::Proxy, FTabProxiesAvecInfoAuth[i]);
        const TypeInfoAuthHttp& info = FTabInfoAuth[size_t(i)];
        // Written as a signed number because LireXml parses a signed 32-bit one; a scheme with the
        // top bit set would not fit otherwise.
        TXMLUtils::AjouterNoeudTexte(n, Xml::Schema, QString::number(int32_t(info.Schema)));
        TXMLUtils::AjouterNoeudTexte(n, Xml::Identifiant, info.Identifiant.EnHexa());
        TXMLUtils::AjouterNoeudTexte(n, Xml::MotDePasse, info.MotDePasse.EnHexa());
    }
}

bool TypeConfigClientsHttp::MemesParametresStockes(const TypeConfigClientsHttp& AAutre) const
{
    // Covers the settings EcrireXml writes and no others. Lists are compared entry by entry with
    // case, so a change of letter case alone counts as a difference worth storing.
    if (FAnciennesVersionsTLS != AAutre.FAnciennesVersionsTLS || FGenreConfigProxy != AAutre.FGenreConfigProxy ||
        FProxyHttpVelloria != AAutre.FProxyHttpVelloria || FProxyHttpsVelloria != AAutre.FProxyHttpsVelloria ||
        FTabExceptionsProxiesVelloria != AAutre.FTabExceptionsProxiesVelloria || FUrlConfigProxies != AAutre.FUrlConfigProxies ||
        FTabProxiesConnus != AAutre.FTabProxiesConnus || FTabExceptionsProxiesConnues != AAutre.FTabExceptionsProxiesConnues ||
        FTabUrlConfigProxiesConnues != AAutre.FTabUrlConfigProxiesConnues || FTabUrlTest != AAutre.FTabUrlTest ||
        FTabProxiesAvecInfoAuth != AAutre.FTabProxiesAvecInfoAuth || FTabInfoAuth.size() != AAutre.FTabInfoAuth.size())
        return false;
    // The sizes were found equal above, so one index serves both arrays.
    for (size_t i = 0; i < FTabInfoAuth.size(); ++i)
        if (!MemesInfoAuth(FTabInfoAuth[i], AAutre.FTabInfoAuth[i])) return false;
    return true;
}

bool FusionnerModificationsConfigClientsHttp(const TypeConfigClientsHttp& ABase, const TypeConfigClientsHttp& AModifie,
                                             TypeConfigClientsHttp& ADestination)
{
    // Fields and lists are written directly, without the setters, so their changes show in the
    // answer and not in FRevision. Nothing joins a known list by itself either: each known list is
    // merged in its own right.
    bool change = false;
    change = FusionnerValeur(ABase.FAnciennesVersionsTLS, AModifie.FAnciennesVersionsTLS, ADestination.FAnciennesVersionsTLS) || change;
    change = FusionnerValeur(ABase.FGenreConfigProxy, AModifie.FGenreConfigProxy, ADestination.FGenreConfigProxy) || change;
    change = FusionnerValeur(ABase.FProxyHttpVelloria, AModifie.FProxyHttpVelloria, ADestination.FProxyHttpVelloria) || change;
    change = FusionnerValeur(ABase.FProxyHttpsVelloria, AModifie.FProxyHttpsVelloria, ADestination.FProxyHttpsVelloria) || change;
    change = FusionnerValeur(ABase.FUrlConfigProxies, AModifie.FUrlConfigProxies, ADestination.FUrlConfigProxies) || change;
    change = FusionnerListe(ABase.FTabExceptionsProxiesVelloria, AModifie.FTabExceptionsProxiesVelloria,
                            ADestination.FTabExceptionsProxiesVelloria) || change;
    change = FusionnerListe(ABase.FTabProxiesConnus, AModifie.FTabProxiesConnus, ADestination.FTabProxiesConnus) || change;
    change = FusionnerListe(ABase.FTabExceptionsProxiesConnues, AModifie.FTabExceptionsProxiesConnues,
                            ADestination.FTabExceptionsProxiesConnues) || change;
    change = FusionnerListe(ABase.FTabUrlConfigProxiesConnues, AModifie.FTabUrlConfigProxiesConnues,
                            ADestination.FTabUrlConfigProxiesConnues) || change;
    change = FusionnerListe(ABase.FTabUrlTest, AModifie.FTabUrlTest, ADestination.FTabUrlTest) || change;
    // credentials, proxy by proxy
    const auto trouver = [](const TypeConfigClientsHttp& AConfig, const QString& AProxy, const TypeInfoAuthHttp*& AInfo) {
        bool trouve = false;
        const qsizetype i = Chercher(AConfig.FTabProxiesAvecInfoAuth, AProxy, trouve);
        // The pointer leads into the array of AConfig and may no longer hold once that array is
        // modified, so it is used before any change. A proxy without a matching element counts as
        // not found.
        AInfo = trouve && i < qsizetype(AConfig.FTabInfoAuth.size()) ? &AConfig.FTabInfoAuth[size_t(i)] : nullptr;
        return AInfo != nullptr;
    };
    for (const QString& p : ABase.FTabProxiesAvecInfoAuth) {
        const TypeInfoAuthHttp* info = nullptr;
        // Credentials that AModifie dropped are removed if ADestination still has them. Those
        // ADestination gained by itself are not visited, since the loop runs over ABase.
        if (!trouver(AModifie, p, info) && trouver(ADestination, p, info)) {
            ADestination.SupprimerInfoAuthDeProxy(p);
            change = true;
        }
    }
    for (qsizetype i = 0; i < AModifie.FTabProxiesAvecInfoAuth.size() && i < qsizetype(AModifie.FTabInfoAuth.size()); ++i) {
        const QString& p = AModifie.FTabProxiesAvecInfoAuth[i];
        const TypeInfoAuthHttp& nouvelles = AModifie.FTabInfoAuth[size_t(i)];
        const TypeInfoAuthHttp* avant = nullptr;
        // Credentials AModifie left alone are skipped, so ADestination keeps its own, or their
        // absence if it has removed them.
        if (trouver(ABase, p, avant) && MemesInfoAuth(*avant, nouvelles)) continue;
        const TypeInfoAuthHttp* actuelles = nullptr;
        // SetInfoAuthProxy advances the revision even for equal credentials, so those already in
        // place are passed over and do not count as a change.
        if (trouver(ADestination, p, actuelles) && MemesInfoAuth(*actuelles, nouvelles)) continue;
        ADestination.SetInfoAuthProxy(p, nouvelles);
        change = true;
    }
    return change;
}
