/*
 * Drives a test server from a text script whose rules make a call fail, wait, end the process or
 * send a notification, and whose values serve as answers. Charger reads the script, Recevoir
 * counts each call under "service.operation", writes it to the journal and applies the rules of
 * that target, and Valeur looks up a scripted answer. Script and emitters have to be in place
 * before calls arrive, because Recevoir goes through the rules after releasing its lock. The
 * remaining functions help the tests read the journal, wait for the server's image and turn
 * records into text and back.
 */
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "communication/Interlocuteur.h"
#include "communication/InvocateursInterlocuteur.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "sessions/types/ExceptionsAdministration.h"
#include <QFile>
#include <QMutexLocker>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Takes the first word that starts with "key=", ignoring the case of the key, and returns the rest
// unchanged: "Titre=Arret" read with "titre" gives "Arret". A key with nothing after the sign
// gives an empty string, not the default.
QString ValeurMot(const QStringList& AMots, const char* ACle, const QString& ADefaut = QString())
{
    const QString prefixe = QString::fromLatin1(ACle) + u'=';
    for (const QString& m : AMots)
        if (m.startsWith(prefixe, Qt::CaseInsensitive)) return m.mid(prefixe.size());
    return ADefaut;
}

// Only "1" counts as true, so "recuperable=true" reads as false. An absent or empty value gives
// the default.
bool BoolMot(const QStringList& AMots, const char* ACle, bool ADefaut)
{
    const QString v = ValeurMot(AMots, ACle);
    return v.isEmpty() ? ADefaut : v == QLatin1String("1");
}

// An absent word or one that is not a number gives 0.
int32_t EntierMot(const QStringList& AMots, const char* ACle)
{
    return ValeurMot(AMots, ACle).toInt();
}

// E needs a constructor taking message, title and the recoverable flag; ARecuperable applies when
// the script does not set "recuperable".
template <typename E>
std::unique_ptr<EExceptionSerialisable> Refus(const QStringList& AMots, bool ARecuperable)
{
    return std::make_unique<E>(ValeurMot(AMots, "message"), ValeurMot(AMots, "titre"),
                               BoolMot(AMots, "recuperable", ARecuperable));
}

using TFabriqueErreur = std::unique_ptr<EExceptionSerialisable> (*)(const QStringList&);

TypeDecompteSessions DecompteMots(const QStringList& AMots)
{
    TypeDecompteSessions d;
    d.NbClientsLourd = EntierMot(AMots, "clients");
    d.NbServeursHttp = EntierMot(AMots, "http");
    d.NbServicesWeb = EntierMot(AMots, "web");
    d.NbClientsEchangeData = EntierMot(AMots, "echange");
    d.NbRelais = EntierMot(AMots, "relais");
    d.NbServeurs = EntierMot(AMots, "serveurs");
    return d;
}

// Maps the class name written in a script to the function that builds that exception. The macro
// derives both the key and the type from one name, so they cannot differ. Its lambdas capture
// nothing, which lets them convert to the plain function pointer stored here.
const QHash<QString, TFabriqueErreur>& FabriquesErreurs()
{
#define VW_REFUS(E, R) {QStringLiteral(#E), [](const QStringList& m) { return Refus<E>(m, R); }}
    static const QHash<QString, TFabriqueErreur> f{
        VW_REFUS(EErreurMiseEnServiceServeurDeconnecteDuControleur, false),
        {QStringLiteral("EErreurMiseEnServiceEmplacementBaseInaproprie"),
         [](const QStringList& m) -> std::unique_ptr<EExceptionSerialisable> {
             // Built apart from the macro because it takes two more values, "nombase" and
             // "disquereseau".
             return std::make_unique<EErreurMiseEnServiceEmplacementBaseInaproprie>(
                 ValeurMot(m, "message"), ValeurMot(m, "titre"), BoolMot(m, "recuperable", true), ValeurMot(m, "nombase"),
                 BoolMot(m, "disquereseau", false));
         }},
        VW_REFUS(EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule, false),
        VW_REFUS(EErreurMiseEnServiceEmplacementArchivageEnLectureSeule, false),
        VW_REFUS(EErreurMiseEnServiceBaseNonChargee, false),
        VW_REFUS(EErreurMiseEnServiceFichierInaccessible, false),
        VW_REFUS(EErreurMiseEnServiceBaseNonSauvee, false),
        VW_REFUS(EErreurMiseEnServiceFichiersBaseInvalides, false),
        VW_REFUS(EErreurMiseEnServiceFormatFichierInconnu, false),
        VW_REFUS(EErreurMiseEnServiceArchiveOuverte, false),
        VW_REFUS(EErreurMiseEnServiceMdPAdminNonValide, false),
        VW_REFUS(EErreurMiseEnServiceServiceNTPresent, false),
        VW_REFUS(EErreurMiseEnServiceServeurDonneesSansNomPublie, false),
        VW_REFUS(EErreurMiseEnServiceParametresSecuriteIncorrects, false),
        VW_REFUS(EErreurMiseEnServiceParametresDelegationsIncorrects, false),
        VW_REFUS(EErreurArretMiseEnServiceClientEnModeExclusif, false),
        // the data server's own kind, its texts built from the name and the counts unless given
        {QStringLiteral("EErreurArretMiseEnServiceClientsConnectes"),
         [](const QStringList& m) -> std::unique_ptr<EExceptionSerialisable> {
             // A first exception is built only to obtain the default texts from the server name
             // and the counts. The one returned takes the script's message and title where given,
             // and keeps the first one's name and counts.
             auto e = std::make_unique<EErreurArretMiseEnServiceClientsConnectesServeurMD>(
                 EErreurArretMiseEnServiceClientsConnectesServeurMD::Construire(ValeurMot(m, "serveur"), DecompteMots(m)));
             return std::make_unique<EErreurArretMiseEnServiceClientsConnectesServeurMD>(
                 ValeurMot(m, "message", e->Message()), ValeurMot(m, "titre", e->Titre()),
                 BoolMot(m, "recuperable", true), e->NomServeurDonnees(), e->DecompteSessions());
         }},
        {QStringLiteral("EExceptionSerialisable"),
         [](const QStringList& m) { return std::make_unique<EExceptionSerialisable>(ValeurMot(m, "message")); }},
    };
#undef VW_REFUS
    return f;
}

} // namespace

TScriptServeurEssai& ScriptServeurEssai()
{
    static TScriptServeurEssai s;
    return s;
}

// Splits on white space outside quotes. The quotes are dropped and may open inside a word:
// message="a b" is the single word message=a b. A # starts a comment only between words, so a#b
// stays whole.
QStringList MotsScriptEssai(const QString& ALigne)
{
    QStringList mots;
    QString mot;
    bool guillemets = false, enCours = false;
    for (const QChar c : ALigne) {
        if (c == u'"') {
            guillemets = !guillemets;
            // Opening a quote already counts as starting a word, so an empty pair of quotes yields
            // an empty word.
            enCours = true;
        } else if (!guillemets && c == u'#' && !enCours) {
            break;
        } else if (!guillemets && c.isSpace()) {
            if (enCours) mots << mot;
            mot.clear();
            enCours = false;
        } else {
            mot += c;
            enCours = true;
        }
    }
    // Adds the word that reaches the end of the line, including one whose quote was never closed.
    if (enCours) mots << mot;
    return mots;
}

// Adds to what is already loaded: rules pile up over several calls, while a value with the same
// target replaces the earlier one. It stops at the first bad line, and the lines before it stay in
// force.
bool TScriptServeurEssai::Charger(const QString& AFichier)
{
    // Makes Recevoir work out AvecRegles again, since the remembered answer was computed from the
    // earlier rules.
    FDerniere.Compteur = nullptr;   // the rules change
    QFile f(AFichier);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "script illisible : %s\n", qPrintable(AFichier));
        return false;
    }
    int32_t numero = 0;
    for (const QString& ligne : QString::fromUtf8(f.readAll()).split(u'\n')) {
        ++numero;
        QStringList mots = MotsScriptEssai(ligne);
        if (mots.isEmpty()) continue;
        // A line needs a kind, a dotted target and at least one more word. Recevoir relies on this
        // when it reads Mots[0] without checking.
        if (mots.size() < 3 || !mots[1].contains(u'.')) {
            std::fprintf(stderr, "script, ligne %d illisible : %s\n", numero, qPrintable(ligne));
            return false;
        }
        // Braced initialisers are evaluated from left to right, so the first word becomes the
        // kind, the second the target, and the last member receives what remains.
        TRegleScriptEssai r{mots.takeFirst(), mots.takeFirst(), mots};
        if (r.Genre == QLatin1String("valeur")) {
            // Words are joined by one space, so a run of spaces survives only inside quotes.
            FValeurs.insert(r.Cible, r.Mots.join(u' '));
        } else if (r.Genre == QLatin1String("erreur")) {
            // The class name is checked at loading, so that CreerErreur finds it when the call
            // comes.
            if (r.Mots.size() < 2 || !FabriquesErreurs().contains(r.Mots[1])) {
                std::fprintf(stderr, "script, ligne %d : erreur inconnue\n", numero);
                return false;
            }
            FRegles << r;
        } else if (r.Genre == QLatin1String("notification")) {
            // The first word is the call number or *, the second the interface and method to
            // notify.
            if (r.Mots.size() < 2 || !r.Mots[1].contains(u'.')) {
                std::fprintf(stderr, "script, ligne %d : notification sans méthode\n", numero);
                return false;
            }
            FRegles << r;
        } else if (r.Genre == QLatin1String("delai") || r.Genre == QLatin1String("coupure")) {
            FRegles << r;
        } else {
            std::fprintf(stderr, "script, ligne %d : règle inconnue %s\n", numero, qPrintable(r.Genre));
            return false;
        }
    }
    return true;
}

void TScriptServeurEssai::DefinirEmetteurNotification(const QString& AInterface, TEmetteurNotificationEssai AEmetteur)
{
    FEmetteurs.insert(AInterface, std::move(AEmetteur));
}

void PublierNotificationEssai(IInterlocuteur* AServeur, TInfoServiceInvocable* ADescription)
{
    // The proxy receives its notification invoker before being added to the server's manager.
    const RefPtr<TProxyGeneriqueServiceInvocable> proxy(NewObject<TProxyGeneriqueServiceInvocable>(ADescription, 0xFFFFFFFF, true));
    proxy->SetInvocateur(TFabriqueInvocateursInterlocuteurs::CreerInvocateurNotification(AServeur, 0xFFFFFFFF).Get());
    AServeur->GetGestionnaireInvocateursMultiplesCS()->AjouterProxy(proxy.Get(),
                                                                   TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
}

// Removing the old file keeps calls of an earlier run out of the journal. The first call recorded
// creates it again, and an empty name turns recording off.
void TScriptServeurEssai::OuvrirJournal(const QString& AFichier)
{
    FJournal = AFichier;
    QFile(AFichier).remove();
}

// Works in two stages: counting and recording under the lock, then applying the rules without it,
// so that a scripted delay does not hold up other calls. Rules apply in script order: a delay
// written before an error postpones that error.
void TScriptServeurEssai::Recevoir(const QString& AService, const QString& AOperation, const QStringList& AArguments)
{
    int32_t n;
    QString cible;
    bool avecRegles;
    {
        QMutexLocker verrou(&FVerrou);
        TDerniereCible& d = FDerniere;
        // Repeated calls to one operation reuse the remembered counter and skip building the
        // target, the table lookup and the scan of the rules.
        if (!d.Compteur || d.Operation != AOperation || d.Service != AService) {
            d.Service = AService;
            d.Operation = AOperation;
            d.Cible = AService + u'.' + AOperation;
            // A target seen for the first time starts at 0, so its first call is number 1. Adding
            // an entry replaces the remembered pointer in the same statement, so an older pointer
            // is not used after the table has grown.
            d.Compteur = &FAppels[d.Cible];
            d.AvecRegles = std::any_of(FRegles.begin(), FRegles.end(), [&](const TRegleScriptEssai& r) { return r.Cible == d.Cible; });
        }
        n = ++*d.Compteur;
        // Copied while the lock is held, because another call may change FDerniere as soon as it
        // is released.
        cible = d.Cible;
        avecRegles = d.AvecRegles;
        if (!FJournal.isEmpty()) {
            QFile f(FJournal);
            // Opened and closed for each call, so the line is already written if a "coupure" rule
            // then ends the process through _Exit, which runs no destructors.
            if (f.open(QIODevice::Append)) {
                QString ligne = cible;
                for (const QString& a : AArguments) ligne += u' ' + a;
                f.write((ligne + u'\n').toUtf8());
            }
        }
    }
    if (!avecRegles) return;
    for (const TRegleScriptEssai& r : FRegles) {
        if (r.Cible != cible) continue;
        if (r.Genre == QLatin1String("delai")) {
            // A delay has no call number: it applies to each call of the target, in milliseconds,
            // and text that is not a number means 0.
            std::this_thread::sleep_for(std::chrono::milliseconds(r.Mots.value(0).toInt()));
        } else if (r.Genre == QLatin1String("coupure")) {
            // the connection drops with the process, before any answer
            if (r.Mots[0] == QLatin1String("*") || r.Mots[0].toInt() == n) std::_Exit(3);
        } else if (r.Genre == QLatin1String("notification")) {
            if (r.Mots[0] != QLatin1String("*") && r.Mots[0].toInt() != n) continue;
            // Cut at the first dot; anything after it, further dots included, belongs to the
            // method.
            const QString interface = r.Mots[1].section(u'.', 0, 0), methode = r.Mots[1].section(u'.', 1);
            const TEmetteurNotificationEssai emetteur = FEmetteurs.value(interface);
            // An interface without an emitter, or an emitter that answers false, is only reported,
            // and the call carries on.
            if (!emetteur || !emetteur(methode, r.Mots.mid(2)))
                std::fprintf(stderr, "notification non déclarée : %s\n", qPrintable(r.Mots[1]));
        } else if (r.Mots[0] == QLatin1String("*") || r.Mots[0].toInt() == n) {
            // Only "erreur" rules get here, as values are kept elsewhere and the other kinds are
            // handled above. With 2 as its first word, a rule fails the second call alone.
            const std::unique_ptr<EExceptionSerialisable> e = CreerErreur(r.Mots[1], r.Mots.mid(2));
            e->Lever();
        }
    }
}

// Null means the script says nothing about this result, which differs from an empty value. The
// pointer leads into FValeurs, so it has to be used before another script is loaded.
const QString* TScriptServeurEssai::Valeur(const QString& AService, const QString& AOperation,
                                           const QString& AParametre) const
{
    QString cle = AService + u'.' + AOperation;
    if (!AParametre.isEmpty()) cle += u'.' + AParametre;
    const auto i = FValeurs.constFind(cle);
    return i == FValeurs.constEnd() ? nullptr : &i.value();
}

// Gives null for a class the table does not know.
std::unique_ptr<EExceptionSerialisable> TScriptServeurEssai::CreerErreur(const QString& AClasse, const QStringList& AMots)
{
    const auto f = FabriquesErreurs().constFind(AClasse);
    return f == FabriquesErreurs().constEnd() ? nullptr : f.value()(AMots);
}

// A file that cannot be opened gives an empty list, the same answer as a journal without calls.
QStringList LireJournalEssai(const QString& AFichier)
{
    QFile f(AFichier);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lignes = QString::fromUtf8(f.readAll()).split(u'\n');
    // Each entry ends with a line break, so splitting two entries gives three pieces, the last one
    // empty.
    if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
    return lignes;
}

// Returns null when no matching interlocutor appears within ADelaiMs. Its remote proxies are
// requested before it is handed to the caller.
RefPtr<IInterlocuteur> ImageServeurAdministreEssai(TPosteCanalEssai& APoste, int64_t ADelaiMs)
{
    const auto image = [&] { return TrouverInterlocuteurConnecteAvecAttributs(APoste.Interlocuteur.Get(), 0x100); };
    if (!AttendreQue(APoste.Attente.Get(), [&] { return bool(image()); }, ADelaiMs)) return {};
    const RefPtr<IInterlocuteur> i = image();
    i->RecupererProxiesDistants(nullptr);
    return i;
}

namespace {

// A set of an enumeration by the names of its members, "[a, b]": the field's own text says only
// its kind, and a test reads which options a call carried.
QString TexteEnsembleEssai(const TInfoChamp& AChamp, const void* ARecord)
{
    // Without an enumeration behind the set there are no names to list, so the field's own text is
    // used.
    const TTypeInfo* el = AChamp.FTypeInfo ? AChamp.FTypeInfo->CompType : nullptr;
    if (!el || !el->Enum) return AChamp.StrContenuChamp(ARecord);
    // The set's bytes start at the multiple of 8 at or below the smallest value. With a minimum of
    // 10, base is 8 and the value 10 is bit 2 of the first byte.
    const int32_t m = int32_t(el->MinValue), M = int32_t(el->MaxValue), base = m / 8 * 8;
    const auto* octets = reinterpret_cast<const uint8_t*>(ARecord) + AChamp.FOffset;
    QStringList noms;
    // The size test stops the reading at the end of the field even when the enumeration goes
    // further.
    for (int32_t o = m; o <= M && (o - base) / 8 < AChamp.FSize; ++o)
        if (octets[(o - base) / 8] >> ((o - base) % 8) & 1) noms << el->Enum->Nom(o);
    return u'[' + noms.join(QStringLiteral(", ")) + u']';
}

} // namespace

// Gives "{field=value, ...}" in the order of the field list; fields that are themselves records
// are left out.
QString TexteRecordEssai(const TDescriptionRecord& ADescription, const void* ARecord)
{
    const TInfosChamps infos(ADescription);
    QStringList l;
    for (const TInfoChamp* c : infos.GetListeChamps()) {
        if (c->FTypeKind == TTypeKind::tkRecord) continue;
        l << c->FNomChamp + u'=' + (c->FTypeKind == TTypeKind::tkSet ? TexteEnsembleEssai(*c, ARecord) : c->StrContenuChamp(ARecord));
    }
    return u'{' + l.join(QStringLiteral(", ")) + u'}';
}

// Takes words such as TailleMin=8 separated by spaces, not the braced text of TexteRecordEssai.
// Fields that are not named keep their value; unknown names and kinds without a case below, sets
// among them, are ignored.
void LireRecordEssai(const TDescriptionRecord& ADescription, void* ARecord, const QString& ATexte)
{
    const TInfosChamps infos(ADescription);
    for (const QString& mot : MotsScriptEssai(ATexte)) {
        const qsizetype egal = mot.indexOf(u'=');
        // Also passes over a word that begins with the equals sign, as it names no field.
        if (egal <= 0) continue;
        const TInfoChamp* c = infos.GetInfoChamp(mot.left(egal));
        if (!c) continue;
        const QString v = mot.mid(egal + 1);
        char* p = static_cast<char*>(ARecord) + c->FOffset;
        switch (c->FTypeKind) {
        case TTypeKind::tkUString:
        case TTypeKind::tkString:
        case TTypeKind::tkLString:
        // Assigns to an existing QString, so the record has to be constructed before the call.
        case TTypeKind::tkWString: *reinterpret_cast<QString*>(p) = v; break;
        case TTypeKind::tkFloat: {
            const double d = v.toDouble();
            if (c->FSize == 4) *reinterpret_cast<float*>(p) = float(d);
            else *reinterpret_cast<double*>(p) = d;
            break;
        }
        case TTypeKind::tkInteger:
        case TTypeKind::tkInt64:
        case TTypeKind::tkChar:
        case TTypeKind::tkWChar:
        case TTypeKind::tkEnumeration: {
            // booleans are enumerations of one byte here; a value by its name or its number
            const qsizetype i = c->FValeursEnum.indexOf(v);
            // Tried in order: the position of a known name, then "true" in any case as 1, then a
            // number. Other text, "false" included, gives 0.
            const int64_t e = i >= 0 ? i : (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) ? 1 : v.toLongLong();
            // Copies the first FSize bytes of the 64-bit value, which hold its low part on a
            // little-endian machine: 3 in a one-byte field writes 03. The bound keeps the copy
            // inside e.
            if (c->FSize > 0 && c->FSize <= 8) std::memcpy(p, &e, size_t(c->FSize));
            break;
        }
        default: break;
        }
    }
}
