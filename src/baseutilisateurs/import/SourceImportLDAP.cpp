/*
 * Imports the entries of an LDAP directory as rows, one column for each chosen attribute. A run
 * binds, reads the schema to learn how values are to be shown, then sends one search whose answer
 * a second thread receives while the first rows are already imported. Recevoir fills a TReception
 * under its lock, PrendreRecus moves the batches into the row tables, ProchainTupleImport steps
 * through them and ImporterTuple turns the needed values into text. The values are pointers into
 * the LDAP messages, so these must live as long as the rows. While the thread runs, the connection
 * is its own: it has to be stopped before the connection is used elsewhere or closed.
 */
#include "baseutilisateurs/import/SourceImportLDAP.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/execution/Progression.h"
#include "serialisation/datetime/DateFormat.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>
#include <QTimeZone>
#include <QUrl>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <ldap.h>
#include <ldap_schema.h>

VW_RESOURCESTRING(SLDAPConnexionImpossible, "Connexion impossible, vérifier les informations saisies.");
VW_RESOURCESTRING(SLDAPRechercheInterrompue, "Execution de la recherche interrompue.");
VW_RESOURCESTRING(SLDAPAdresseIncorrecte, "L'adresse de l'annuaire \"%s\" est incorrecte : elle doit commencer par LDAP:// ou LDAPS:// suivi du nom du serveur.");
VW_RESOURCESTRING(SLDAPTLSImpossible, "La connexion chiffrée (StartTLS) avec l'annuaire a échoué : le mot de passe n'est jamais envoyé en clair.");
VW_RESOURCESTRING(SLDAPEnClairNonConfirme, "La connexion sans chiffrement n'a pas été confirmée : le mot de passe n'a pas été envoyé.");
VW_RESOURCESTRING(SLDAPSchemaIllisible, "Le schéma de l'annuaire n'a pas pu être lu.");
VW_RESOURCESTRING(SLDAPClasseInconnue, "La classe d'objets \"%s\" est inconnue de l'annuaire.");
VW_RESOURCESTRING(SLDAPBooleenVrai, "VRAI");
VW_RESOURCESTRING(SLDAPBooleenFaux, "FAUX");
VW_RESOURCESTRING(SLDAPChaineOctets, "Chaine d'octets.");

using TypeValeurLDAP = TSourceImportLDAP::TypeValeurLDAP;

namespace {

const QString CRLF = QStringLiteral("\r\n");
// The screen waits for the directory: a connection within half a minute, an answer (a whole
// search of a large directory) within five.
constexpr int32_t DelaiConnexionSecondes = 30;
constexpr int32_t DelaiReponseSecondes = 300;

// The layout of a SASL prompt (sasl/sasl.h), filled with its default answer.
struct TypeInvite
{
    unsigned long id;
    const char* challenge;
    const char* prompt;
    const char* defresult;
    const void* result;
    unsigned len;
};

// Called back by the SASL bind in Lier. Each prompt gets its own default answer, or an empty text
// when it has none, so the bind goes on without asking the user.
int RepondreInvites(LDAP*, unsigned, void*, void* AInvites)
{
    // The prompts come as an array closed by an element whose id is 0.
    for (auto* i = static_cast<TypeInvite*>(AInvites); i && i->id != 0; ++i) {
        // The result points to the default answer or to a literal, so nothing is allocated here
        // and nothing has to be freed.
        i->result = i->defresult ? i->defresult : "";
        i->len = unsigned(std::strlen(static_cast<const char*>(i->result)));
    }
    return LDAP_SUCCESS;
}

// A null pointer gives a null string, which lets callers pass libldap's optional texts without a
// test.
QString Texte(const char* AChaine)
{
    return AChaine ? QString::fromUtf8(AChaine) : QString();
}

// Chooses how the values of a syntax are shown. An OID that is not in the table, the empty one
// included, means text. The table is built at the first call and then just read.
TypeValeurLDAP TypeDeSyntaxe(const QByteArray& AOid)
{
    static const QHash<QByteArray, TypeValeurLDAP> types = [] {
        const QByteArray b = "1.3.6.1.4.1.1466.115.121.1.";
        QHash<QByteArray, TypeValeurLDAP> t;
        t.insert(b + "7", TypeValeurLDAP::Booleen);
        t.insert(b + "27", TypeValeurLDAP::Entier);
        t.insert("1.2.840.113556.1.4.906", TypeValeurLDAP::Entier);   // large integer
        t.insert(b + "24", TypeValeurLDAP::Temps);
        t.insert(b + "53", TypeValeurLDAP::Temps);
        // Values of these syntaxes are not displayed: TexteDe puts a fixed label in their place.
        for (const char* o : {"4", "5", "8", "9", "10", "23", "28", "40", "49"}) t.insert(b + o, TypeValeurLDAP::Octets);
        t.insert("1.2.840.113556.1.4.907", TypeValeurLDAP::DescripteurSecurite);
        return t;
    }();
    return types.value(AOid, TypeValeurLDAP::Texte);
}

// GeneralizedTime ("YYYYMMDDHH[MM[SS]][.f](Z|+hhmm)") or UTCTime ("YYMMDDHHMM[SS](Z|+hhmm)"),
// in local time; invalid when the text is neither.
QDateTime LireTemps(const QByteArray& AValeur, bool AGeneralise)
{
    QByteArray v = AValeur;
    int32_t decalage = 0;
    // The zone is taken off first because it follows the fraction. A value with neither Z nor an
    // offset is read as UTC.
    if (v.endsWith('Z') || v.endsWith('z')) v.chop(1);
    else if (v.size() > 5 && (v[v.size() - 5] == '+' || v[v.size() - 5] == '-')) {
        bool ok = false;
        const int32_t hhmm = v.right(4).toInt(&ok);
        if (!ok) return {};
        // Hours and minutes are split before the conversion: +0130 gives 130, then 1 * 60 + 30 =
        // 90 minutes, so 5400 seconds. The sign is read here, before chop removes it.
        decalage = (hhmm / 100 * 60 + hhmm % 100) * 60 * (v[v.size() - 5] == '-' ? -1 : 1);
        v.chop(5);
    }
    // The fraction is dropped, not rounded; the standard allows a point or a comma before it.
    if (const qsizetype p = v.indexOf('.'); p >= 0) v.truncate(p);
    else if (const qsizetype q = v.indexOf(','); q >= 0) v.truncate(q);
    // Two-digit years from 50 to 99 belong to the 1900s and the others to the 2000s: 49 gives 2049
    // and 50 gives 1950.
    if (!AGeneralise && v.size() >= 2) v.prepend(v.left(2).toInt() >= 50 ? "19" : "20");
    while (v.size() < 14) v.append('0');
    // The zeros added above stand for the missing minutes and seconds: 2024013112 becomes
    // 20240131120000. A longer text is refused.
    if (v.size() != 14) return {};
    for (char c : v)
        if (c < '0' || c > '9') return {};
    const auto nombre = [&](int32_t ADebut, int32_t ALongueur) { return v.mid(ADebut, ALongueur).toInt(); };
    const QDate jour(nombre(0, 4), nombre(4, 2), nombre(6, 2));
    const QTime heure(nombre(8, 2), nombre(10, 2), nombre(12, 2));
    // Also catches dates too short to be complete: 2024 is padded to month 00, which is not a
    // valid date.
    if (!jour.isValid() || !heure.isValid()) return {};
    // the system's zone read once: converting through the C library reads its file each time
    static const QTimeZone local = QTimeZone::systemTimeZone();
    // An offset is ahead of UTC, hence the subtraction: 12:00+0130 is 10:30 UTC, which is then
    // moved to the local zone.
    return QDateTime(jour, heure, Qt::UTC).addSecs(-decalage).toTimeZone(local);
}

// Counts days from 30 December 1899, with the time as a fraction of a day: 1 January 1900 at noon
// gives 2.5. The clock time is taken as it stands in AValeur's zone, so the caller converts to
// local time first.
TDateTime VersTDateTime(const QDateTime& AValeur)
{
    return double(QDate(1899, 12, 30).daysTo(AValeur.date())) + double(AValeur.time().msecsSinceStartOfDay()) / 86400000.0;
}

} // namespace

// --- the schema: classes and attribute syntaxes -----------------------------------------------

// A subschema entry writes numeric OIDs, the macro form is a server configuration's; and libldap
// leaks on some malformed macros.
constexpr int SchemaPermissif = LDAP_SCHEMA_ALLOW_ALL & ~LDAP_SCHEMA_ALLOW_OID_MACRO;

// What the directory declares about its classes and attributes. Keys are in lower case because
// LDAP names ignore case, and lookups must fold their names the same way. An attribute without a
// syntax of its own goes into Superieurs, and Syntaxe follows that link.
struct TSourceImportLDAP::TSchema
{
    struct TClasse
    {
        // Kept as the definition writes them, names or OIDs, and looked up when needed, so the
        // definitions can be loaded in any order.
        QStringList Superieures;
        QStringList Obligatoires;
        QStringList Facultatifs;
    };
    QHash<QString, TClasse> Classes;        // by each lower-case name and OID
    QHash<QString, QByteArray> Syntaxes;    // attribute (lower-case name or OID) to syntax OID
    QHash<QString, QString> Superieurs;     // attribute to its superior attribute

    void AjouterClasse(const char* ADefinition)
    {
        int code = 0;
        const char* erreur = nullptr;
        LDAPObjectClass* oc = ldap_str2objectclass(ADefinition, &code, &erreur, SchemaPermissif);
        // A definition that libldap can't parse is skipped and the rest of the schema still loads.
        if (!oc) return;
        TClasse c;
        for (char** s = oc->oc_sup_oids; s && *s; ++s) c.Superieures.append(Texte(*s));
        for (char** s = oc->oc_at_oids_must; s && *s; ++s) c.Obligatoires.append(Texte(*s));
        for (char** s = oc->oc_at_oids_may; s && *s; ++s) c.Facultatifs.append(Texte(*s));
        Classes.insert(Texte(oc->oc_oid).toLower(), c);
        // The class is stored again under each of its names, since superior classes and users may
        // refer to it by any of them.
        for (char** n = oc->oc_names; n && *n; ++n) Classes.insert(Texte(*n).toLower(), c);
        ldap_objectclass_free(oc);
    }

    void AjouterAttribut(const char* ADefinition)
    {
        int code = 0;
        const char* erreur = nullptr;
        LDAPAttributeType* at = ldap_str2attributetype(ADefinition, &code, &erreur, SchemaPermissif);
        if (!at) return;
        QStringList noms{Texte(at->at_oid).toLower()};
        for (char** n = at->at_names; n && *n; ++n) noms.append(Texte(*n).toLower());
        for (const QString& n : noms) {
            // An attribute's own syntax comes before the inherited one; the superior is recorded
            // just when there is no syntax.
            if (at->at_syntax_oid) Syntaxes.insert(n, QByteArray(at->at_syntax_oid));
            else if (at->at_sup_oid) Superieurs.insert(n, Texte(at->at_sup_oid).toLower());
        }
        ldap_attributetype_free(at);
    }

    // Returns the syntax OID, climbing to the superior attributes if needed. If cn has no syntax
    // and names name as its superior, "CN;lang-fr" becomes cn, then name, whose syntax is
    // returned. An unknown attribute gives an empty OID, which TypeDeSyntaxe treats as text.
    QByteArray Syntaxe(QString AAttribut) const
    {
        AAttribut = AAttribut.toLower();
        if (const qsizetype p = AAttribut.indexOf(u';'); p >= 0) AAttribut.truncate(p);   // options ("cn;lang-fr")
        // The limit ends the climb when superiors refer to each other in a circle.
        for (int32_t profondeur = 0; profondeur < 32; ++profondeur) {
            if (const auto s = Syntaxes.constFind(AAttribut); s != Syntaxes.constEnd()) return *s;
            const auto sup = Superieurs.constFind(AAttribut);
            if (sup == Superieurs.constEnd()) break;
            AAttribut = *sup;
        }
        return {};
    }

    // The class's attributes of one kind, then those of its superior classes, depth first.
    void Collecter(const QString& AClasse, bool AObligatoires, QStringList& AAttributs, QSet<QString>& AVues) const
    {
        // AVues stops a circle of superior classes and keeps a class reached by two paths from
        // being listed twice; the size test bounds the walk as well.
        if (AVues.contains(AClasse.toLower()) || AVues.size() > 256) return;
        AVues.insert(AClasse.toLower());
        const auto c = Classes.constFind(AClasse.toLower());
        if (c == Classes.constEnd()) return;
        AAttributs += AObligatoires ? c->Obligatoires : c->Facultatifs;
        for (const QString& s : c->Superieures) Collecter(s, AObligatoires, AAttributs, AVues);
    }
};

// --- the source -----------------------------------------------------------------------------

TSourceImportLDAP::TSourceImportLDAP(const QString& ALogin, const QString& APassword, const QString& AURL,
                                     const QString& ARacine, const QString& AFiltre)
    : inherited(NewObject<TOptionsFormatImportExport>()), FURL(AURL), FRacine(ARacine), FLogin(ALogin),
      FPassword(APassword), FFiltreRequete(AFiltre)
{
    // The base constructor was given a new options object; FOptionsPropres now holds it, and
    // FOptionsFormat remains the plain pointer used for access.
    FOptionsPropres.reset(FOptionsFormat);
    FOptionsFormat->SetTypeFormat(TypeFormatImportExport::ieFormatString);
    FObjetRequete = FURL + FRacine;
}

TSourceImportLDAP::~TSourceImportLDAP()
{
    // Must come first: the receiving thread uses this object's members and has to end before they
    // are destroyed.
    Delier();
    FPassword.fill(u'\0');
}

TSourceImportLDAP::TAdresse TSourceImportLDAP::Adresse() const
{
    // without an address the root alone names the searched object ("LDAP://host/dc=...")
    const bool racineSeule = FURL.trimmed().isEmpty();
    const QString url = racineSeule ? FRacine.trimmed() : FURL.trimmed();
    TAdresse a;
    qsizetype debut = 0;
    if (url.startsWith(QStringLiteral("ldap://"), Qt::CaseInsensitive)) debut = 7;
    else if (url.startsWith(QStringLiteral("ldaps://"), Qt::CaseInsensitive)) {
        debut = 8;
        a.Ldaps = true;
    }
    const qsizetype barre = url.indexOf(u'/', debut);
    const QString hote = url.mid(debut, barre < 0 ? -1 : barre - debut);
    // Rejects spaces, control characters and signs with a meaning of their own in a URL, so the
    // URI given to libldap holds a scheme and a host and nothing else.
    const bool hoteValide = !hote.isEmpty() && std::none_of(hote.begin(), hote.end(), [](QChar c) {
        return c.unicode() <= 32 || c == u'?' || c == u'#' || c == u'%' || c == u'@' || c == u'\\';
    });
    // A start of 0 means that neither scheme was recognised.
    if (debut == 0 || !hoteValide) throw EErreurRechercheLDAP(Format(LoadResString(SLDAPAdresseIncorrecte), {FURL}));
    if (FChiffrement == TypeChiffrementLDAP::LDAPS) a.Ldaps = true;
    a.Uri = (a.Ldaps ? QByteArray("ldaps://") : QByteArray("ldap://")) + hote.toUtf8();
    // the address's own DN, as an ldap URL writes it
    const QString dnAdresse =
        barre < 0 ? QString() : QUrl::fromPercentEncoding(url.mid(barre + 1).toUtf8()).trimmed();
    // When the root served as the address, its DN has already been extracted and must not be added
    // a second time.
    QString racine = racineSeule ? QString() : FRacine.trimmed();
    while (racine.startsWith(u'/')) racine.remove(0, 1);
    // The root lies below the address's DN, so it comes first: ou=eleves with dc=ecole,dc=fr gives
    // ou=eleves,dc=ecole,dc=fr.
    a.Base = racine.isEmpty() ? dnAdresse : dnAdresse.isEmpty() ? racine : racine + u',' + dnAdresse;
    return a;
}

// Does not return: it throws, and callers rely on that to stop. The message joins the caller's
// text, the code in hexadecimal (49 shows as 31), libldap's wording and, if there is a connection,
// the server's own diagnostic.
void TSourceImportLDAP::Erreur(const QString& AMessage, int32_t ACode, const QString& ADetail) const
{
    QString message = Format(QStringLiteral("%s (%X)"), {AMessage, ACode});
    if (!ADetail.isEmpty()) message += CRLF + ADetail;
    message += CRLF + Texte(ldap_err2string(ACode));
    if (FDirectory) {
        char* diagnostic = nullptr;
        // libldap hands out a copy of the diagnostic, which is ours to free.
        if (ldap_get_option(FDirectory, LDAP_OPT_DIAGNOSTIC_MESSAGE, &diagnostic) == LDAP_OPT_SUCCESS && diagnostic) {
            if (*diagnostic) message += QStringLiteral(" : ") + Texte(diagnostic);
            ldap_memfree(diagnostic);
        }
    }
    throw EErreurRechercheLDAP(message);
}

// --- the answer of a run, received as it comes ------------------------------------------------

struct TSourceImportLDAP::TReception
{
    // Guards the rows, Finie and Code, which both threads use. Arreter and Attendue are atomic
    // because the receiving thread reads them without the lock.
    std::mutex Verrou;
    std::condition_variable Signal;
    // Stays unstarted when Recevoir runs on the caller's thread, hence the joinable tests before
    // each join.
    std::thread Fil;
    std::atomic<bool> Arreter = false;
    std::atomic<bool> Attendue = false;   // the reading thread waits for rows
    // received and not yet taken, under Verrou
    std::vector<LDAPMessage*> Entrees;
    std::vector<TValeurLue> Valeurs;
    // For each entry, the index in Valeurs just after its last value.
    std::vector<size_t> Fins;
    bool Finie = false;
    int Code = LDAP_SUCCESS;

    ~TReception()
    {
        // Frees the messages nobody took; those taken were removed from Entrees and belong to the
        // source. The thread must have been joined by then.
        for (LDAPMessage* m : Entrees) ldap_msgfree(m);
    }
};

// Receives the answer until its end, a stop, a timeout or an error, and publishes Finie in each
// case, since PrendreRecus waits for it. Entries gather in local vectors first, so the lock is
// held just for the time of a copy.
void TSourceImportLDAP::Recevoir(int AMessage, TReception& AReception) const
{
    std::vector<LDAPMessage*> entrees;
    std::vector<TValeurLue> valeurs;
    std::vector<size_t> fins;
    const auto publier = [&](bool AFinie, int ACode) {
        {
            std::lock_guard verrou(AReception.Verrou);
            const size_t base = AReception.Valeurs.size();
            AReception.Entrees.insert(AReception.Entrees.end(), entrees.begin(), entrees.end());
            AReception.Valeurs.insert(AReception.Valeurs.end(), valeurs.begin(), valeurs.end());
            // The local ends are shifted by the values already waiting: with 10 of them, ends 3
            // and 5 become 13 and 15.
            for (size_t f : fins) AReception.Fins.push_back(base + f);
            // Set under the same lock as the last rows, so a reader that sees the end has those
            // rows too.
            if (AFinie) AReception.Finie = true, AReception.Code = ACode;
        }
        // The messages now belong to AReception; keeping them here would publish them twice.
        entrees.clear();
        valeurs.clear();
        fins.clear();
        AReception.Signal.notify_one();
    };
    QElapsedTimer chrono;
    chrono.start();
    for (;;) {
        if (AReception.Arreter) {
            ldap_abandon_ext(FDirectory, AMessage, nullptr, nullptr);
            // Entries still held locally are published even on a stop, so that AReception frees
            // them.
            publier(true, LDAP_USER_CANCELLED);
            return;
        }
        // The delay covers the whole search, counted from the start of this method, and not each
        // message.
        const qint64 reste = qint64(DelaiReponseSecondes) * 1000 - chrono.elapsed();
        if (reste <= 0) {
            ldap_abandon_ext(FDirectory, AMessage, nullptr, nullptr);
            publier(true, LDAP_TIMEOUT);
            return;
        }
        // short waits: a stop asked is seen soon
        const qint64 tranche = std::min<qint64>(reste, 200);
        // A slice of 200 ms gives 0 seconds and 200000 microseconds.
        timeval attente{time_t(tranche / 1000), suseconds_t(tranche % 1000 * 1000)};
        LDAPMessage* message = nullptr;
        // LDAP_MSG_ONE returns messages as they arrive; asking for all of them would hold back the
        // first row until the search ended.
        const int genre = ldap_result(FDirectory, AMessage, LDAP_MSG_ONE, &attente, &message);
        if (genre == LDAP_RES_SEARCH_ENTRY) {
            entrees.push_back(message);
            // The values recorded point into this message, which is why it is kept in entrees and
            // not freed here.
            LireValeursEntree(message, valeurs, fins);
            // in batches, but at once when the rows are awaited
            if (entrees.size() >= 64 || AReception.Attendue) publier(false, LDAP_SUCCESS);
        } else if (genre == LDAP_RES_SEARCH_RESULT) {
            // the directory's own words: a filter it refuses is the administrator's to mend
            int code = LDAP_SUCCESS;
            // The last argument makes libldap free the message. rc tells whether the parsing
            // worked, and code is the directory's own result.
            int rc = ldap_parse_result(FDirectory, message, &code, nullptr, nullptr, nullptr, nullptr, 1);
            if (rc == LDAP_SUCCESS) rc = code;
            publier(true, rc);
            return;
        } else if (genre > 0) {   // references and intermediate answers: not rows
            ldap_msgfree(message);
        } else if (genre == 0) {
            // Nothing arrived during this slice: a batch below 64 is handed over now so that it
            // doesn't wait for more entries.
            if (!entrees.empty()) publier(false, LDAP_SUCCESS);
        } else {
            if (message) ldap_msgfree(message);
            int code = LDAP_OTHER;
            ldap_get_option(FDirectory, LDAP_OPT_RESULT_CODE, &code);
            // A failed reception must not look like a complete one, so a success code left on the
            // connection is replaced.
            publier(true, code == LDAP_SUCCESS ? LDAP_OTHER : code);
            return;
        }
    }
}

// Moves what has been received into the row tables. It waits for at least one entry, or for the
// whole answer if AToute is set. It returns true while more may come; false means the end, but the
// last rows may have arrived in that same call, so callers must look at FEntrees again.
bool TSourceImportLDAP::PrendreRecus(bool AToute)
{
    if (!FReception) return false;
    TReception& r = *FReception;
    bool finie = false;
    int code = LDAP_SUCCESS;
    {
        std::unique_lock verrou(r.Verrou);
        // Tells the receiving thread to publish its next entry at once and not wait for a batch of
        // 64.
        r.Attendue = true;
        // The wait releases the lock, which lets the other thread publish.
        r.Signal.wait(verrou, [&] { return r.Finie || (!AToute && !r.Entrees.empty()); });
        r.Attendue = false;
        const size_t base = FValeursLues.size();
        FEntrees.insert(FEntrees.end(), r.Entrees.begin(), r.Entrees.end());
        r.Entrees.clear();
        FValeursLues.insert(FValeursLues.end(), r.Valeurs.begin(), r.Valeurs.end());
        r.Valeurs.clear();
        // FDebutsLignes starts with 0, and each end is also the start of the next row: 0, 3, 5
        // means that row 0 has values 0 to 2 and row 1 has values 3 and 4.
        for (size_t f : r.Fins) FDebutsLignes.push_back(base + f);
        r.Fins.clear();
        finie = r.Finie;
        code = r.Code;
    }
    if (!finie) return true;
    // The thread still uses r until it returns, so it is joined before FReception is destroyed.
    if (r.Fil.joinable()) r.Fil.join();
    FReception.reset();
    // Reaching the size limit is a normal end: InitialiserSource asks for one when FNombreLignes
    // is set, and the rows received are kept.
    if (code != LDAP_SUCCESS && code != LDAP_SIZELIMIT_EXCEEDED) {
        LibererEntrees();
        Erreur(LoadResString(SLDAPRechercheInterrompue), code);
    }
    return false;
}

// Asks the thread to stop and waits for it. The thread checks the flag between waits of at most
// 200 ms. Destroying the reception then frees the entries not yet taken.
void TSourceImportLDAP::ArreterReception()
{
    if (!FReception) return;
    FReception->Arreter = true;
    if (FReception->Fil.joinable()) FReception->Fil.join();
    FReception.reset();
}

// Empties the row tables and everything that points into the messages. The reception stops first,
// as its thread may still be adding entries.
void TSourceImportLDAP::LibererEntrees()
{
    ArreterReception();
    // Messages received one by one are freed one by one; entries taken from a result chain belong
    // to that chain and are not freed here.
    if (FEntreesPropres)
        for (LDAPMessage* m : FEntrees) ldap_msgfree(m);
    FEntrees.clear();
    FEntreesPropres = false;
    FValeursLues.clear();
    // The single 0 is the start of the first row to come, and the loading methods count on it.
    FDebutsLignes.assign(1, 0);
    // the current row's values pointed into the messages
    std::fill(FValeursEntree.begin(), FValeursEntree.end(), QByteArray());
    std::fill(FPresentes.begin(), FPresentes.end(), false);
    FEntree = nullptr;
    // There is no row left to decode, so DecoderEntree has nothing to do until the next move.
    FEntreeDecodee = true;
}

// Undoes Lier. The entries and the thread go before the connection because the thread reads from
// it. The pointers are reset, so a second call does nothing more.
void TSourceImportLDAP::Delier()
{
    LibererEntrees();
    if (FResultat) ldap_msgfree(FResultat);
    FResultat = nullptr;
    if (FDirectory) ldap_unbind_ext_s(FDirectory, nullptr, nullptr);
    FDirectory = nullptr;
}

// Opens a new connection and authenticates, or throws with AMessage at the head of the error. The
// order matters: TLS options, then encryption, then the password.
void TSourceImportLDAP::Lier(const QString& AMessage)
{
    Delier();
    const TAdresse a = Adresse();
    // This just creates the handle; the server is contacted at the first operation, so a wrong
    // host shows up later, at StartTLS or at the bind.
    int rc = ldap_initialize(&FDirectory, a.Uri.constData());
    if (rc != LDAP_SUCCESS) {
        FDirectory = nullptr;
        Erreur(AMessage, rc);
    }
    const int version = LDAP_VERSION3;
    ldap_set_option(FDirectory, LDAP_OPT_PROTOCOL_VERSION, &version);
    // libldap will not follow references to other servers; Recevoir gets them as messages and
    // skips them.
    ldap_set_option(FDirectory, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    const timeval connexion{DelaiConnexionSecondes, 0};
    const timeval reponse{DelaiReponseSecondes, 0};
    ldap_set_option(FDirectory, LDAP_OPT_NETWORK_TIMEOUT, &connexion);
    ldap_set_option(FDirectory, LDAP_OPT_TIMEOUT, &reponse);
    // the certificate is checked whatever the user's own settings say; the authorities stay those
    // of the library's configuration, which a connection's own TLS context does not inherit
    for (const int option : {LDAP_OPT_X_TLS_CACERTFILE, LDAP_OPT_X_TLS_CACERTDIR}) {
        char* valeur = nullptr;
        if (ldap_get_option(nullptr, option, &valeur) == LDAP_OPT_SUCCESS && valeur) {
            ldap_set_option(FDirectory, option, valeur);
            ldap_memfree(valeur);
        }
    }
    const int exiger = LDAP_OPT_X_TLS_DEMAND;
    const int client = 0;
    // The new TLS context is built from the options set so far, so this has to come after the
    // authorities and the certificate requirement.
    if ((rc = ldap_set_option(FDirectory, LDAP_OPT_X_TLS_REQUIRE_CERT, &exiger)) != LDAP_OPT_SUCCESS
        || (rc = ldap_set_option(FDirectory, LDAP_OPT_X_TLS_NEWCTX, &client)) != LDAP_OPT_SUCCESS)
        Erreur(AMessage, rc);
    // An ldaps address is encrypted from the start, so StartTLS is not asked for on top of it.
    const bool startTLS = !a.Ldaps && FChiffrement == TypeChiffrementLDAP::StartTLS;
    if (FConnexionAnonyme) {
        if (startTLS && (rc = ldap_start_tls_s(FDirectory, nullptr, nullptr)) != LDAP_SUCCESS)
            Erreur(AMessage, rc, LoadResString(SLDAPTLSImpossible));
        // the current session's Kerberos ticket; SASL protects the exchange itself
        rc = ldap_sasl_interactive_bind_s(FDirectory, nullptr, "GSSAPI", nullptr, nullptr, LDAP_SASL_QUIET,
                                          &RepondreInvites, nullptr);
    } else {
        if (startTLS && (rc = ldap_start_tls_s(FDirectory, nullptr, nullptr)) != LDAP_SUCCESS)
            Erreur(AMessage, rc, LoadResString(SLDAPTLSImpossible));
        // Tested before the password is even converted. There is no LDAP code to explain here, so
        // the exception is thrown directly, once the connection is closed.
        if (!a.Ldaps && !startTLS && !FLiaisonEnClairConfirmee) {
            Delier();
            throw EErreurRechercheLDAP(LoadResString(SLDAPEnClairNonConfirme));
        }
        const QByteArray login = FLogin.toUtf8();
        QByteArray mdp = FPassword.toUtf8();
        berval cred{ber_len_t(mdp.size()), mdp.data()};
        // Without a login the DN is null. cred points into mdp, which must stay unchanged until
        // the bind returns.
        rc = ldap_sasl_bind_s(FDirectory, login.isEmpty() ? nullptr : login.constData(), LDAP_SASL_SIMPLE, &cred, nullptr,
                              nullptr, nullptr);
        mdp.fill('\0');
    }
    // The connection is left open so that Erreur can read its diagnostic; the next Delier closes
    // it.
    if (rc != LDAP_SUCCESS) Erreur(AMessage, rc);
}

// Adds to AListe the class names found on the entries below the base, in the order met. It waits
// for the complete answer and accepts one cut by the size limit, so the list may then be partial.
void TSourceImportLDAP::ListerObjectClasses(QStringList& AListe)
{
    Lier(LoadResString(SLDAPConnexionImpossible));
    const QByteArray base = Adresse().Base.toUtf8();
    char attribut[] = "objectClass";
    char* attributs[] = {attribut, nullptr};
    LDAPMessage* resultat = nullptr;
    int rc = ldap_search_ext_s(FDirectory, base.constData(), LDAP_SCOPE_SUBTREE, "(objectClass=*)", attributs, 0, nullptr,
                               nullptr, nullptr, 0, &resultat);
    // Declared before the result code is tested, so the answer is freed even when Erreur throws.
    struct TLiberer
    {
        LDAPMessage* M;
        ~TLiberer()
        {
            if (M) ldap_msgfree(M);
        }
    } liberer{resultat};
    if (rc != LDAP_SUCCESS && rc != LDAP_SIZELIMIT_EXCEEDED) Erreur(LoadResString(SLDAPRechercheInterrompue), rc);
    // Starts with the names the caller already has, so they are not added again. Names are
    // compared with their case.
    QSet<QString> vues(AListe.begin(), AListe.end());
    for (LDAPMessage* e = ldap_first_entry(FDirectory, resultat); e; e = ldap_next_entry(FDirectory, e)) {
        berval** valeurs = ldap_get_values_len(FDirectory, e, attribut);
        for (berval** v = valeurs; v && *v; ++v) {
            const QString classe = QString::fromUtf8((*v)->bv_val, qsizetype((*v)->bv_len));
            if (!vues.contains(classe)) {
                vues.insert(classe);
                AListe.append(classe);
            }
        }
        ldap_value_free_len(valeurs);
    }
}

// Reads the schema once and keeps it until FSchema is reset. The root entry, read with an empty
// DN, says where the schema lies; its entry is then read for the two lists of definitions. Lier
// must have been called before.
void TSourceImportLDAP::LireSchema()
{
    if (FSchema) return;
    char sousSchema[] = "subschemaSubentry";
    char* attributsRacine[] = {sousSchema, nullptr};
    LDAPMessage* racine = nullptr;
    int rc = ldap_search_ext_s(FDirectory, "", LDAP_SCOPE_BASE, "(objectClass=*)", attributsRacine, 0, nullptr, nullptr,
                               nullptr, 0, &racine);
    QByteArray dn;
    if (rc == LDAP_SUCCESS)
        if (LDAPMessage* e = ldap_first_entry(FDirectory, racine)) {
            berval** v = ldap_get_values_len(FDirectory, e, sousSchema);
            if (v && v[0]) dn = QByteArray(v[0]->bv_val, qsizetype(v[0]->bv_len));
            ldap_value_free_len(v);
        }
    if (racine) ldap_msgfree(racine);
    // The usual name is tried when the root entry gives none.
    if (dn.isEmpty()) dn = "cn=Subschema";
    char classes[] = "objectClasses";
    char types[] = "attributeTypes";
    char* attributs[] = {classes, types, nullptr};
    LDAPMessage* resultat = nullptr;
    rc = ldap_search_ext_s(FDirectory, dn.constData(), LDAP_SCOPE_BASE, "(objectClass=subschema)", attributs, 0, nullptr,
                           nullptr, nullptr, 0, &resultat);
    if (rc != LDAP_SUCCESS) {
        if (resultat) ldap_msgfree(resultat);
        Erreur(LoadResString(SLDAPSchemaIllisible), rc);
    }
    // Index 0 takes the classes and index 1 the attribute types, in the order of attributs. The
    // definitions are copied, so the answer can be freed before they are parsed.
    QList<QByteArray> definitions[2];
    if (LDAPMessage* e = ldap_first_entry(FDirectory, resultat)) {
        for (int i = 0; i < 2; ++i) {
            berval** valeurs = ldap_get_values_len(FDirectory, e, attributs[i]);
            for (berval** v = valeurs; v && *v; ++v) definitions[i].append(QByteArray((*v)->bv_val, qsizetype((*v)->bv_len)));
            ldap_value_free_len(valeurs);
        }
    }
    ldap_msgfree(resultat);
    ChargerSchema(definitions[0], definitions[1]);
}

// The new schema is filled completely before it replaces the former one. Empty lists give a schema
// without classes, in which every attribute reads as text.
void TSourceImportLDAP::ChargerSchema(const QList<QByteArray>& AClasses, const QList<QByteArray>& ATypes)
{
    auto schema = std::make_unique<TSchema>();
    for (const QByteArray& d : AClasses) schema->AjouterClasse(d.constData());
    for (const QByteArray& d : ATypes) schema->AjouterAttribut(d.constData());
    FSchema = std::move(schema);
}

QString TSourceImportLDAP::TexteValeurAttribut(const QByteArray& AValeur, const QString& AAttribut) const
{
    return TexteDe(AValeur, AAttribut, TypeDe(AAttribut));
}

void TSourceImportLDAP::InitialiserListeChamps(const QStringList& AClasses)
{
    FChampSource.clear();
    FTousChampsSource.clear();
    // Dropping the old schema makes LireSchema ask the directory again, as it keeps a schema
    // already loaded.
    FSchema.reset();
    Lier(LoadResString(SLDAPConnexionImpossible));
    LireSchema();
    ChoisirChampsDesClasses(AClasses);
}

void TSourceImportLDAP::ChoisirChampsDesClasses(const QStringList& AClasses)
{
    FChampSource.clear();
    FTousChampsSource.clear();
    // With an empty schema any class asked for is reported as unknown.
    if (!FSchema) ChargerSchema({}, {});
    QSet<QString> choisis;
    for (const QString& classe : AClasses) {
        if (!FSchema->Classes.contains(classe.toLower()))
            throw EErreurRechercheLDAP(Format(LoadResString(SLDAPClasseInconnue), {classe}));
        // Mandatory attributes come first, those of the superior classes included, then the
        // optional ones. vues is new for each pass, otherwise the second would find every class
        // already visited.
        for (bool obligatoires : {true, false}) {
            QStringList attributs;
            QSet<QString> vues;
            FSchema->Collecter(classe, obligatoires, attributs, vues);
            for (const QString& a : attributs) {
                // An attribute shared by several classes is listed once, under the first class
                // that offers it and with that spelling.
                if (choisis.contains(a.toLower())) continue;
                choisis.insert(a.toLower());
                FTousChampsSource.push_back({classe, a});
                FChampSource.append(a);
            }
        }
    }
}

TypeValeurLDAP TSourceImportLDAP::TypeDe(const QString& AAttribut) const
{
    return FSchema ? TypeDeSyntaxe(FSchema->Syntaxe(AAttribut)) : TypeValeurLDAP::Texte;
}

// Starts a run: connection, schema, columns, search, then the first rows. When it returns, no row
// is current yet; ProchainTupleImport moves to the first.
void TSourceImportLDAP::InitialiserSource()
{
    Lier(LoadResString(SLDAPConnexionImpossible));
    // without a readable schema every value reads as text
    try {
        LireSchema();
    } catch (const EErreurRechercheLDAP&) {
    }
    // Has to precede the search: the receiving thread looks attributes up in FIndexColonnes while
    // it runs.
    PreparerColonnes();
    const QByteArray base = Adresse().Base.toUtf8();
    const QByteArray filtre = FFiltreRequete.trimmed().isEmpty() ? QByteArray("(objectClass=*)") : FFiltreRequete.toUtf8();
    int msgid = 0;
    // No attribute list is given, so the entries carry all their user attributes and ValeurColonne
    // can read one that was not chosen. A limit of 0 asks for no limit on this side.
    const int rc = ldap_search_ext(FDirectory, base.constData(), LDAP_SCOPE_SUBTREE, filtre.constData(), nullptr, 0, nullptr,
                                   nullptr, nullptr, FNombreLignes > 0 ? FNombreLignes : 0, &msgid);
    if (rc != LDAP_SUCCESS) Erreur(LoadResString(SLDAPRechercheInterrompue), rc);
    // From here on the entries arrive as separate messages, and LibererEntrees must free them.
    FEntreesPropres = true;
    FReception = std::make_unique<TReception>();
    if (FProgression) {
        // the progress needs the count first: the whole answer
        Recevoir(msgid, *FReception);
        // Recevoir has already finished on this thread, so this doesn't wait; it collects the rows
        // and throws if the search failed.
        PrendreRecus(true);
    } else {
        FReception->Fil = std::thread([this, msgid, r = FReception.get()] {
            try {
                Recevoir(msgid, *r);
            } catch (const std::exception&) {   // out of memory: the run fails as a lost answer would
                {
                    // An exception leaving a thread would end the program, and without Finie
                    // PrendreRecus would wait forever.
                    std::lock_guard verrou(r->Verrou);
                    r->Finie = true;
                    r->Code = LDAP_NO_MEMORY;
                }
                r->Signal.notify_one();
            }
        });
        // a refused filter fails here, as the first answer
        PrendreRecus(false);
    }
    FDonneesEnCours = false;
    FEntree = nullptr;
    FNoLigne = 0;
    if (FProgression) {
        FProgression->SetValeurMax(FNombreLignes > 0 ? FNombreLignes : int32_t(FEntrees.size()));
        FProgression->SetValeur(0);
    }
}

// Builds the tables of a run from the chosen columns. Types, time kinds, values and presence flags
// share one index, the column's position in FChampSource. It must run again whenever those columns
// change.
void TSourceImportLDAP::PreparerColonnes()
{
    FTypesColonnes.clear();
    FIndexColonnes.clear();
    FIndexColonnesExact.clear();
    {
        QString masque, vide;
        GetFormatsDateLocale(FFormatTemps, masque, vide);
        // The seconds are missing from this format on purpose: TexteDe adds them itself.
        FFormatTemps += QStringLiteral(" hh:nn");
    }
    FTempsGeneralises.clear();
    for (const QString& c : FChampSource) {
        // The size before the push is the index of the column about to be added. For cn and CN the
        // second insertion replaces the first, so both names lead to the later column.
        FIndexColonnes.insert(c.toLower().toUtf8(), int32_t(FTypesColonnes.size()));
        FTypesColonnes.push_back(TypeDe(c));
        // the syntax looked up once a run, not once a value
        FTempsGeneralises.push_back(!FSchema || FSchema->Syntaxe(c) != "1.3.6.1.4.1.1466.115.121.1.53");
    }
    // names differing only by case find the column the folded name finds
    for (const QString& c : FChampSource) FIndexColonnesExact.insert(c, FIndexColonnes.value(c.toLower().toUtf8()));
    FValeursEntree.assign(FTypesColonnes.size(), QByteArray());
    FPresentes.assign(FTypesColonnes.size(), false);
    FEntreeDecodee = false;
    // ImporterTuple's remembered indices refer to the former columns and have to be found again.
    FCorrespondanceConnue = nullptr;
    FColonnesCorrespondance.clear();
    FIndicesCorrespondance.clear();
    FValeursLues.clear();
    FDebutsLignes.assign(1, 0);
}

// Loads the entries of an answer already complete. LibererEntrees has left a single 0 in
// FDebutsLignes, so the ends that LireValeursEntree appends serve directly as the starts of the
// next rows.
void TSourceImportLDAP::PrendreChaine(ldapmsg* AResultat)
{
    LibererEntrees();
    FEntreesPropres = false;
    for (LDAPMessage* e = ldap_first_entry(FDirectory, AResultat); e; e = ldap_next_entry(FDirectory, e)) {
        FEntrees.push_back(e);
        LireValeursEntree(e, FValeursLues, FDebutsLignes);
    }
}

// Runs the normal row loop over an answer that the caller received on the caller's own connection.
// Each line gets the chosen columns, then AAutresColonnes in their order.
void TSourceImportLDAP::LireResultat(ldap* ADirectory, ldapmsg* AResultat, const QStringList& AAutresColonnes,
                                     QList<QStringList>& ALignes)
{
    Delier();
    PreparerColonnes();
    struct TRendre
    {
        TSourceImportLDAP* S;
        ~TRendre()
        {
            // The connection and the result are only borrowed: they are forgotten on every way
            // out, exceptions included, so that a later Delier doesn't close or free them.
            S->LibererEntrees();
            S->FDirectory = nullptr, S->FResultat = nullptr;
        }
    } rendre{this};
    FDirectory = ADirectory;
    FResultat = AResultat;
    PrendreChaine(AResultat);
    FDonneesEnCours = false;
    FEntree = nullptr;
    FNoLigne = 0;
    while (ProchainTupleImport()) {
        QStringList ligne;
        GetEntreeCourante(ligne);
        for (const QString& c : AAutresColonnes) ligne.append(ValeurColonne(c));
        ALignes.append(ligne);
    }
}

// Moves to the next row and waits for it if the search is still running. It returns false after
// the last row, and may throw if the search breaks off.
bool TSourceImportLDAP::ProchainTupleImport()
{
    if (!FDirectory) return false;
    if (!FDonneesEnCours) {
        FDonneesEnCours = true;
        FNoLigne = 0;
    } else if (FEntree) {
        // Advances just from a real row, so calling again after the end doesn't move any further.
        ++FNoLigne;
    }
    while (size_t(FNoLigne) >= FEntrees.size() && PrendreRecus(false)) {
    }
    // The size is tested again because the call that announced the end may also have brought the
    // last rows.
    FEntree = size_t(FNoLigne) < FEntrees.size() ? FEntrees[size_t(FNoLigne)] : nullptr;
    // The row is decoded at its first use, so a row that is skipped costs nothing.
    FEntreeDecodee = false;
    return FEntree != nullptr;
}

// Reads an attribute straight from the current entry, for a column that was not chosen. It gives
// the first value, or an empty text when the entry lacks the attribute.
QString TSourceImportLDAP::TexteValeur(const QString& AAttribut, TypeValeurLDAP AType)
{
    if (!FDirectory || !FEntree) return {};
    // the connection is the worker's until the whole answer is in
    while (PrendreRecus(true)) {
    }
    const QByteArray nom = AAttribut.toUtf8();
    berval** valeurs = ldap_get_values_len(FDirectory, FEntree, nom.constData());
    if (!valeurs) return {};
    QString r;
    // The bytes are wrapped without a copy, so the text has to be made before the values are
    // freed.
    if (valeurs[0]) r = TexteDe(QByteArray::fromRawData(valeurs[0]->bv_val, qsizetype(valeurs[0]->bv_len)), AAttribut, AType);
    ldap_value_free_len(valeurs);
    return r;
}

// Records the first value of each chosen attribute of one entry. It can run on the receiving
// thread, so it writes to its arguments and just reads the members.
void TSourceImportLDAP::LireValeursEntree(ldapmsg* AEntree, std::vector<TValeurLue>& AValeurs, std::vector<size_t>& AFins) const
{
    BerElement* ber = nullptr;
    berval nom{};
    // Reading the DN places ber at the first attribute, where the loop below goes on.
    if (ldap_get_dn_ber(FDirectory, AEntree, &ber, &nom) == LDAP_SUCCESS) {
        char court[128];
        QByteArray grand;
        berval* valeurs = nullptr;
        while (ldap_get_attribute_ber(FDirectory, AEntree, ber, &nom, &valeurs) == LDAP_SUCCESS && nom.bv_val) {
            // folded in place, on the stack for any usual name
            char* cle = court;
            if (nom.bv_len >= sizeof court) {
                grand.resize(qsizetype(nom.bv_len));
                cle = grand.data();
            }
            for (ber_len_t k = 0; k < nom.bv_len; ++k) {
                const char o = nom.bv_val[k];
                // Folds ASCII letters only, which is what attribute names are made of, so the key
                // matches the lower-case one stored by PreparerColonnes.
                cle[k] = (o >= 'A' && o <= 'Z') ? char(o + ('a' - 'A')) : o;
            }
            const auto i = FIndexColonnes.constFind(QByteArray::fromRawData(cle, qsizetype(nom.bv_len)));
            // the values stay in the message's buffer (libldap hands out pointers into it)
            if (i != FIndexColonnes.constEnd() && valeurs && valeurs[0].bv_val && valeurs[0].bv_len <= INT32_MAX)
                AValeurs.push_back({*i, int32_t(valeurs[0].bv_len), valeurs[0].bv_val});
            // Frees the array of descriptors; the bytes they point to belong to the message and
            // stay.
            if (valeurs) ber_memfree(valeurs);
            valeurs = nullptr;
        }
    }
    if (ber) ber_free(ber, 0);
    // An end is recorded even when no value was found, to keep one end per entry; otherwise later
    // rows would get their neighbours' values.
    AFins.push_back(AValeurs.size());
}

// Spreads the current row's values over the columns, once per row. Columns without a value are
// just marked absent; their old bytes remain but are not read.
void TSourceImportLDAP::DecoderEntree()
{
    if (FEntreeDecodee) return;
    FEntreeDecodee = true;
    std::fill(FPresentes.begin(), FPresentes.end(), false);
    // A row needs both its start and its end: row 2 requires at least four positions in
    // FDebutsLignes.
    if (!FEntree || size_t(FNoLigne) + 1 >= FDebutsLignes.size()) return;
    // an attribute met twice in an entry: its last value, as before
    for (size_t k = FDebutsLignes[size_t(FNoLigne)]; k < FDebutsLignes[size_t(FNoLigne) + 1]; ++k) {
        const TValeurLue& v = FValeursLues[k];
        // No copy is made, so these bytes are valid until LibererEntrees frees the messages.
        FValeursEntree[size_t(v.Colonne)] = QByteArray::fromRawData(v.Octets, v.Longueur);
        FPresentes[size_t(v.Colonne)] = true;
    }
}

// An absent attribute gives an empty text whatever the type, so a missing Boolean doesn't read as
// FAUX. AColonne must be an index set up by PreparerColonnes.
QString TSourceImportLDAP::TexteColonne(size_t AColonne)
{
    DecoderEntree();
    return FPresentes[AColonne] ? TexteDe(FValeursEntree[AColonne], FTypesColonnes[AColonne], FTempsGeneralises[AColonne])
                                : QString();
}

// Finds out which time syntax applies, then calls the other form. The schema is searched for times
// only, since the other types don't depend on it.
QString TSourceImportLDAP::TexteDe(const QByteArray& AValeur, const QString& AAttribut, TypeValeurLDAP AType) const
{
    return TexteDe(AValeur, AType,
                   AType != TypeValeurLDAP::Temps || !FSchema || FSchema->Syntaxe(AAttribut) != "1.3.6.1.4.1.1466.115.121.1.53");
}

QString TSourceImportLDAP::TexteDe(const QByteArray& AValeur, TypeValeurLDAP AType, bool AGeneralise) const
{
    switch (AType) {
    case TypeValeurLDAP::Booleen:
        // Any value other than TRUE, whatever its case, shows as FAUX.
        return LoadResString(AValeur.trimmed().toUpper() == "TRUE" ? SLDAPBooleenVrai : SLDAPBooleenFaux);
    case TypeValeurLDAP::Entier: {
        // the whole value: large integers (dates, durations) do not fit 32 bits
        bool ok = false;
        const qlonglong n = AValeur.trimmed().toLongLong(&ok);
        // A number is rewritten in plain form, so 007 becomes 7; what can't be read as one is
        // shown as received.
        return ok ? QString::number(n) : QString::fromUtf8(AValeur);
    }
    case TypeValeurLDAP::Octets:
        return LoadResString(SLDAPChaineOctets);
    case TypeValeurLDAP::Temps: {
        const QDateTime t = LireTemps(AValeur.trimmed(), AGeneralise);
        if (!t.isValid()) return QString::fromUtf8(AValeur);
        QString format = FFormatTemps;
        // Before PreparerColonnes has run there is no stored format, so one is made for this call.
        if (format.isEmpty()) {
            QString masque, vide;
            GetFormatsDateLocale(format, masque, vide);
            format += QStringLiteral(" hh:nn");
        }
        const int secondes = t.time().second();
        // The seconds are added as two digits: 7 gives 0 then 7, so the text ends in :07.
        return FormaterDateHeure(format, VersTDateTime(t)) + u':' + QChar(u'0' + secondes / 10) + QChar(u'0' + secondes % 10);
    }
    case TypeValeurLDAP::DescripteurSecurite:
        return QStringLiteral("Security Descriptor");
    case TypeValeurLDAP::Texte:
        break;
    }
    return QString::fromUtf8(AValeur);
}

// Tries the exact spelling first, which avoids folding the name, then the lower-case form. A
// column that was not chosen is read from the entry itself, which waits for the whole answer.
QString TSourceImportLDAP::ValeurColonne(const QString& AColonne)
{
    size_t c = 0;
    if (const auto e = FIndexColonnesExact.constFind(AColonne); e != FIndexColonnesExact.constEnd()) {
        c = size_t(*e);
    } else {
        const auto i = FIndexColonnes.constFind(AColonne.toLower().toUtf8());
        if (i == FIndexColonnes.constEnd()) return TexteValeur(AColonne, TypeDe(AColonne));
        c = size_t(*i);
    }
    return TexteColonne(c);
}

// Sends the current row to the correspondence, one value for each source column that has a field.
void TSourceImportLDAP::ImporterTuple(TCorrespondanceImport* ACorrespondance)
{
    if (!ACorrespondance) return;
    const int32_t n = ACorrespondance->NbChampsSources();
    if (FCorrespondanceConnue != ACorrespondance || FIndicesCorrespondance.size() != size_t(n)) {
        FCorrespondanceConnue = ACorrespondance;
        FColonnesCorrespondance.clear();
        // -2 means not looked up yet, and -1 looked up but not among the chosen columns.
        FIndicesCorrespondance.assign(size_t(n), -2);
        for (int32_t i = 0; i < n; ++i) FColonnesCorrespondance.append(QString());
    }
    for (int32_t i = 0; i < n; ++i) {
        const QString colonne = ACorrespondance->GetChampSource(i);
        // a position's chosen column found once a run, checked against the name each row (the
        // same string, shared, unless the correspondence changed)
        QString& connue = FColonnesCorrespondance[i];
        int32_t& indice = FIndicesCorrespondance[size_t(i)];
        // Comparing the addresses first spares a text comparison when both strings share the same
        // data.
        if (indice == -2 || (connue.constData() != colonne.constData() && connue != colonne)) {
            connue = colonne;
            const auto e = FIndexColonnesExact.constFind(colonne);
            indice = e != FIndexColonnesExact.constEnd() ? *e : FIndexColonnes.value(colonne.toLower().toUtf8(), -1);
        }
        // a directory entry offers dozens of attributes and a mapping uses a few: the value (a date
        // formatted, a number read) is made only for a column that has a field to receive it
        const bool associee = ACorrespondance->GetAssocie(i) != nullptr;
        // A field can be tied to the position or to the column's name; the position is preferred,
        // and without either no text is made.
        if (!associee && !ACorrespondance->GetAssocie(colonne)) continue;
        QString valeur = indice >= 0 ? TexteColonne(size_t(indice)) : ValeurColonne(colonne);
        if (associee) ACorrespondance->NotifierDonneeImport(i, FOptionsFormat, std::move(valeur));
        else ACorrespondance->NotifierDonneeImport(colonne, FOptionsFormat, std::move(valeur));
    }
    if (FProgression) FProgression->SetValeur(FNoLigne);
}

// Adds one text per chosen column for the preview or the caller's list, with empty texts when
// there is no current row. An exception ends the list where it stands and is not passed on.
void TSourceImportLDAP::GetEntreeCourante(QStringList& AListe)
{
    try {
        if (FTypesColonnes.size() != size_t(FChampSource.size())) return;   // not started
        DecoderEntree();
        for (size_t i = 0; i < FTypesColonnes.size(); ++i)
            AListe.append(TexteColonne(i));
    } catch (const std::exception&) {
    }
}

void TSourceImportLDAP::FinaliserSource()
{
    // Also stops a search that is still running when the import ends early.
    Delier();
}

// Lets a value stand in a search filter as plain characters: a*(b) becomes a\2a\28b\29. Going
// through the source one character at a time keeps the added backslashes from being escaped again.
QString TSourceImportLDAP::EchapperValeurFiltre(const QString& AValeur)
{
    QString r;
    r.reserve(AValeur.size());
    for (QChar c : AValeur) {
        switch (c.unicode()) {
        case u'*': r += QStringLiteral("\\2a"); break;
        case u'(': r += QStringLiteral("\\28"); break;
        case u')': r += QStringLiteral("\\29"); break;
        case u'\\': r += QStringLiteral("\\5c"); break;
        case u'\0': r += QStringLiteral("\\00"); break;
        default: r += c;
        }
    }
    return r;
}

// Combines classes and the user's filter: person and group with cn=a* give
// (&(|(objectClass=person)(objectClass=group))(cn=a*)). Class names are escaped as values, while
// the user's text is left as filter syntax.
QString TSourceImportLDAP::FiltreDesClasses(const QStringList& AClasses, const QString& AFiltreUtilisateur)
{
    QString classes;
    int32_t n = 0;
    for (const QString& c : AClasses)
        if (!c.trimmed().isEmpty()) {
            classes += QStringLiteral("(objectClass=") + EchapperValeurFiltre(c.trimmed()) + u')';
            ++n;
        }
    // The OR is needed from two classes on; a single one stands alone in its parentheses.
    if (n > 1) classes = QStringLiteral("(|") + classes + u')';
    QString utilisateur = AFiltreUtilisateur.trimmed();
    if (!utilisateur.isEmpty() && !utilisateur.startsWith(u'(')) utilisateur = u'(' + utilisateur + u')';
    // With neither classes nor a filter, the result matches every entry and is never empty.
    if (classes.isEmpty()) return utilisateur.isEmpty() ? QStringLiteral("(objectClass=*)") : utilisateur;
    return utilisateur.isEmpty() ? classes : QStringLiteral("(&") + classes + utilisateur + u')';
}

QString TSourceImportLDAP::FiltreSaisi(const QString& AFiltre)
{
    const QString filtre = AFiltre.trimmed();
    if (filtre.isEmpty()) return QStringLiteral("(objectclass=*)");
    // a filter typed with its own parentheses is not wrapped again (the directory refuses "((...))")
    if (filtre.startsWith(u'(') && filtre.endsWith(u')')) return QStringLiteral("(&(objectclass=*)") + filtre + u')';
    return QStringLiteral("(&(objectclass=*)(") + filtre + QStringLiteral("))");
}
