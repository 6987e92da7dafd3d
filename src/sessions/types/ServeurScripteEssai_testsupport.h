#pragma once
// The scripted services of the test server programs. Each service is made from its interface's
// one declaration (VW_SERVICE_SCRIPTE): every call is written to the journal (service,
// operation, arguments), then the script may hold it back a while, raise an error on the n-th
// call, or give the values of its result and of its out parameters; otherwise the results are
// empty. A screen that needs more (state kept between calls) derives from the generated class
// and calls the generated method first.
//
// Script file, one rule per line ("#" starts a comment; a value with blanks is quoted "..."):
//   valeur  IService.Operation <text>               result: a scalar, or Champ=valeur... for a record
//   valeur  IService.Operation.AParametre <text>    an out or var parameter, the same way
//   erreur  IService.Operation <n|*> <Classe> [message=..] [titre=..] [recuperable=0|1]
//           [nombase=..] [disquereseau=0|1] [serveur=..] [clients=n] [http=n] [web=n] [echange=n]
//           [relais=n] [serveurs=n]
//                                                    raised at the n-th call (from 1), at every call with *
//   delai   IService.Operation <ms>                  the answer waits that long
//   coupure IService.Operation <n|*>                 the connection drops at that call (the program ends)
//   notification IService.Operation <n|*> INotifieur.Methode [AParametre=valeur...]
//                                                    at that call, before its answer, the notification is
//                                                    sent to the connected consoles (parameters not given
//                                                    are empty); the program declares the notifications it
//                                                    sends (DeclarerNotificationScripteeEssai)
//
// Journal file, one line per call received, written at once:
//   IService.Operation AArgument=valeur AAutre=valeur
// a string quoted, a record {Champ=valeur, ...} (booleans True or False, enumerations by name),
// a list [a, b], bytes in hex, an out parameter as "?".
#include "communication/InterfacesInterlocuteur.h"
#include "communication/ProxyInvocateurMultiple.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "serialisation/types/InfosChamps.h"
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <type_traits>

// One rule's words: the keyword, the target, the rest as they came (quotes removed).
struct TRegleScriptEssai
{
    QString Genre;
    QString Cible;
    QStringList Mots;
};

// Sends one notification of an interface: false for a method it does not have.
using TEmetteurNotificationEssai = std::function<bool(const QString& AMethode, const QStringList& AMots)>;

class TScriptServeurEssai
{
public:
    void DefinirEmetteurNotification(const QString& AInterface, TEmetteurNotificationEssai AEmetteur);

    // An unreadable script is reported on the standard error and ends the program.
    bool Charger(const QString& AFichier);
    void OuvrirJournal(const QString& AFichier);
    // Whether calls are journalled (opened at the start, before any call).
    bool AvecJournal() const { return !FJournal.isEmpty(); }

    // What a call does: journals it, waits, raises; then the values the script gives.
    void Recevoir(const QString& AService, const QString& AOperation, const QStringList& AArguments);
    // The script's text for a result (AParametre empty) or a parameter; nullptr when none.
    const QString* Valeur(const QString& AService, const QString& AOperation, const QString& AParametre) const;

    // Builds the named error from a rule's words (key=value): the seventeen refusals of putting
    // a data server into service or stopping it, and plain serialisable exceptions. Nil for a
    // class it does not know.
    static std::unique_ptr<EExceptionSerialisable> CreerErreur(const QString& AClasse, const QStringList& AMots);

private:
    QList<TRegleScriptEssai> FRegles;
    QHash<QString, QString> FValeurs;
    // a map: each target's counter stays where it is while others are added
    std::map<QString, int32_t> FAppels;
    // An array call comes once per element: its target is known again without building its name.
    struct TDerniereCible
    {
        QString Service, Operation, Cible;
        int32_t* Compteur = nullptr;
        bool AvecRegles = false;
    } FDerniere;
    QHash<QString, TEmetteurNotificationEssai> FEmetteurs;
    QString FJournal;
    QMutex FVerrou;
};

// The script of the program (one per process).
TScriptServeurEssai& ScriptServeurEssai();

// Splits a line into words, quotes kept together; nothing for a blank or comment line.
QStringList MotsScriptEssai(const QString& ALigne);
// The journal's lines of a test server (for the console's tests).
QStringList LireJournalEssai(const QString& AFichier);

struct TPosteCanalEssai;
struct IInterlocuteur;
// The test data server's image (a server's own interlocutor, 0x100) on the console's end, its
// proxies fetched; nil when it did not come within the delay.
RefPtr<IInterlocuteur> ImageServeurAdministreEssai(TPosteCanalEssai& APoste, int64_t ADelaiMs = 10000);

// --- Text forms of the values

template <typename T>
struct TEstSortieEssai : std::false_type
{
};
template <typename T>
struct TEstSortieEssai<TSortie<T>> : std::true_type
{
};

template <typename T>
struct TEstListeEssai : std::false_type
{
};
template <typename T>
struct TEstListeEssai<QList<T>> : std::true_type
{
};
template <typename T, std::size_t N>
struct TEstListeEssai<std::array<T, N>> : std::true_type
{
};
template <typename T>
struct TEstListeEssai<TTableauOuvert<T>> : std::true_type
{
};

QString TexteRecordEssai(const TDescriptionRecord& ADescription, const void* ARecord);
// Fills fields from "Champ=valeur" words; unknown fields are ignored.
void LireRecordEssai(const TDescriptionRecord& ADescription, void* ARecord, const QString& ATexte);

template <typename T>
QString TexteValeurEssai(const T& AValeur)
{
    if constexpr (std::is_same_v<T, bool>) return AValeur ? QStringLiteral("1") : QStringLiteral("0");
    else if constexpr (std::is_same_v<T, QString>) return u'"' + AValeur + u'"';
    else if constexpr (std::is_same_v<T, QByteArray>) return QString::fromLatin1(AValeur.toHex());
    else if constexpr (std::is_same_v<T, TGUID>) return AValeur.ToString();
    else if constexpr (std::is_enum_v<T>) return QString::number(int64_t(AValeur));
    else if constexpr (std::is_arithmetic_v<T>) return QString::number(AValeur);
    else if constexpr (TEstListeEssai<T>::value) {
        QStringList l;
        for (const auto& e : AValeur) l << TexteValeurEssai(e);
        return u'[' + l.join(QStringLiteral(", ")) + u']';
    } else if constexpr (requires { TTraitsRecord<T>::Description(); })
        return TexteRecordEssai(TTraitsRecord<T>::Description(), &AValeur);
    else if constexpr (requires { AValeur.Nombre(); AValeur.Valeurs(); }) {
        QStringList l;
        for (const auto e : AValeur.Valeurs()) l << QString::number(int64_t(e));
        return u'{' + l.join(QStringLiteral(", ")) + u'}';
    } else if constexpr (requires { AValeur.Get(); }) return AValeur ? QStringLiteral("objet") : QStringLiteral("nil");
    else return QStringLiteral("?");
}

template <typename T>
void LireValeurEssai(const QString& ATexte, T& AValeur)
{
    if constexpr (std::is_same_v<T, bool>) AValeur = ATexte == QLatin1String("1") || ATexte.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    else if constexpr (std::is_same_v<T, QString>) AValeur = ATexte;
    else if constexpr (std::is_same_v<T, QByteArray>) AValeur = ATexte.toUtf8();
    else if constexpr (std::is_enum_v<T>) AValeur = T(ATexte.toLongLong());
    else if constexpr (std::is_floating_point_v<T>) AValeur = T(ATexte.toDouble());
    else if constexpr (std::is_arithmetic_v<T>) AValeur = T(ATexte.toLongLong());
    else if constexpr (requires { TTraitsRecord<T>::Description(); })
        LireRecordEssai(TTraitsRecord<T>::Description(), &AValeur, ATexte);
}

// --- One call of a scripted service

class TAppelScripteEssai
{
public:
    TAppelScripteEssai(const char* AService, const char* AOperation) : FService(QString::fromLatin1(AService)), FOperation(QString::fromLatin1(AOperation)) {}

    // D: the parameter's declared type, which tells an out or var parameter from an input.
    template <typename D, typename V>
    void Argument(const char* ANom, V& AValeur)
    {
        const QString nom = QString::fromLatin1(ANom);
        if constexpr (TEstSortieEssai<std::remove_cvref_t<D>>::value) {
            FArguments << nom + QStringLiteral("=?");
            FSorties.push_back([this, nom, v = AValeur.Adresse()] {
                if (const QString* t = ScriptServeurEssai().Valeur(FService, FOperation, nom)) LireValeurEssai(*t, *v);
            });
        } else if constexpr (std::is_lvalue_reference_v<D> && !std::is_const_v<std::remove_reference_t<D>>) {
            FArguments << nom + u'=' + TexteValeurEssai(std::as_const(AValeur));
            FSorties.push_back([this, nom, v = &AValeur] {
                if (const QString* t = ScriptServeurEssai().Valeur(FService, FOperation, nom)) LireValeurEssai(*t, *v);
            });
        } else {
            FArguments << nom + u'=' + TexteValeurEssai(std::as_const(AValeur));
        }
    }

    // Journals, waits, raises; then fills the out parameters and gives the result.
    template <typename R>
    R Terminer()
    {
        ScriptServeurEssai().Recevoir(FService, FOperation, FArguments);
        for (const auto& s : FSorties) s();
        if constexpr (!std::is_void_v<R>) {
            R r{};
            if (const QString* t = ScriptServeurEssai().Valeur(FService, FOperation, QString())) LireValeurEssai(*t, r);
            return r;
        }
    }

private:
    QString FService;
    QString FOperation;
    QStringList FArguments;
    std::vector<std::function<void()>> FSorties;
};

#define VW_SCRIPTE_ARGUMENT(T, N, ...) appel.Argument<decltype(N)>(#N, N)
#define VW_SCRIPTE_METHODE(R, NomM, ...)                                           \
    R NomM(VW_PP_POUR_CHAQUE(VW_SI_PARAM, __VA_ARGS__)) override                   \
    {                                                                              \
        TAppelScripteEssai appel(VwNomService, #NomM);                             \
        __VA_OPT__(VW_PP_POUR_CHAQUE(VW_SCRIPTE_ARGUMENT, __VA_ARGS__);)           \
        return appel.Terminer<R>();                                                \
    }

// TServiceScripte_<I>: the scripted implementation of I, published on a server's proxy list.
#define VW_SERVICE_SCRIPTE(I)                                                                          \
    class TServiceScripte_##I : public TAvecInterfaces<TServiceInvocable, I>                           \
    {                                                                                                  \
        VW_CLASS(TServiceScripte_##I, TServiceInvocable)                                               \
        static constexpr const char* VwNomService = #I;                                                \
                                                                                                       \
    public:                                                                                            \
        using inherited::inherited;                                                                    \
        VW_SERVICE_##I(VW_SCRIPTE_METHODE)                                                             \
                                                                                                       \
    protected:                                                                                         \
        void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<I>().Get()); } \
    };

// --- Notifications a script sends

// The value of AParametre among "AParametre=valeur" words; empty when not given.
template <typename T>
T ValeurMotEssai(const QStringList& AMots, const char* AParametre)
{
    T v{};
    const QString prefixe = QString::fromLatin1(AParametre) + u'=';
    for (const QString& m : AMots)
        if (m.startsWith(prefixe)) LireValeurEssai(m.mid(prefixe.size()), v);
    return v;
}

#define VW_NOTIFICATION_VALEUR(T, N, ...) ValeurMotEssai<std::remove_cvref_t<T>>(AMots, #N)
#define VW_NOTIFICATION_METHODE(R, NomM, ...)                                              \
    if (AMethode == QLatin1String(#NomM)) {                                                \
        AProxy->NomM(VW_PP_POUR_CHAQUE(VW_NOTIFICATION_VALEUR, __VA_ARGS__));              \
        return true;                                                                       \
    }

// EmettreNotificationScripteeEssai_<I>: calls the named method of I on a proxy with the words'
// values.
#define VW_NOTIFICATION_SCRIPTEE(I)                                                                        \
    inline bool EmettreNotificationScripteeEssai_##I(I* AProxy, const QString& AMethode, const QStringList& AMots) \
    {                                                                                                      \
        (void)AMots;                                                                                       \
        VW_SERVICE_##I(VW_NOTIFICATION_METHODE) return false;                                              \
    }

// The server's side of a notification: a proxy on the interlocutor's multicast manager that sends
// to the consoles that fetched it.
void PublierNotificationEssai(IInterlocuteur* AServeur, TInfoServiceInvocable* ADescription);

// Publishes notification I on AServeur and lets the script send it.
template <typename I>
void DeclarerNotificationScripteeEssai(IInterlocuteur* AServeur, const char* ANom, bool (*AEmettre)(I*, const QString&, const QStringList&))
{
    PublierNotificationEssai(AServeur, DescriptionDe<I>().Get());
    ScriptServeurEssai().DefinirEmetteurNotification(QString::fromLatin1(ANom), [AServeur, AEmettre](const QString& AMethode,
                                                                                                 const QStringList& AMots) {
        const RefPtr<I> proxy = GetProxy<I>(*AServeur->GetGestionnaireInvocateursMultiplesCS());
        return proxy && AEmettre(proxy.Get(), AMethode, AMots);
    });
}
#define VW_DECLARER_NOTIFICATION_SCRIPTEE(AServeur, I) \
    DeclarerNotificationScripteeEssai<I>(AServeur, #I, &EmettreNotificationScripteeEssai_##I)
