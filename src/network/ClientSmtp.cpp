/*
 * Runs an SMTP client session as a queue of tasks, each sending its command, if it has one, and
 * judging the reply. The sequencer's events enter through the subscriber: received bytes are
 * decrypted if TLS is on, cut into lines, checked, and handed to the task at the head of the
 * queue; then the next command is asked for and sent. The constructor fixes the task order:
 * greeting, EHLO, TLS, authentication, mails, QUIT. Tasks share the client's capability flags, so
 * a task reads them when its turn comes, not when it is created. Outcomes, errors and traces go to
 * the callback.
 */
#include "network/ClientSmtp.h"

#include <QStringEncoder>
#include <cstring>
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "network/PointDAttacheClientSocket.h"
#include "network/SequenceurCommunication.h"
#include "network/UrlDecomposee.h"
#include "network/UtilitairesWinsock.h"
#include <QStringEncoder>
#include <unicode/uidna.h>
#include <cstring>
#include <deque>
#include <sys/socket.h>

// Ends with a colon because the server's own lines are appended below it by ErreurEchange.
VW_RESOURCESTRING(SEchecEchangeSmtp, "Echec de l'échange avec le serveur de messagerie. Message du serveur :");
VW_RESOURCESTRING(SEnvoiInterrompu, "L'envoi de courriers électroniques a été interrompu (%s)");
VW_RESOURCESTRING(SDelaiSmtpDepasse, "Délai d'attente dépassé, le serveur SMTP n'a pas répondu.");
VW_RESOURCESTRING(SAdresseIncorrecte, "Adresse e-mail incorrecte \"%s\"");
VW_RESOURCESTRING(SMethodeAuthNonSupportee, "Le serveur SMTP ne supporte pas la méthode d'authentification choisie.");
VW_RESOURCESTRING(SStartTlsAbsent, "Le serveur SMTP ne propose pas STARTTLS : l'échange ne peut pas être chiffré.");
VW_RESOURCESTRING(SAuthSansTls, "Les identifiants ne sont jamais envoyés sur une connexion non chiffrée.");
VW_RESOURCESTRING(SLigneTropLongue, "Le serveur SMTP a envoyé une ligne de plus de %d octets.");
VW_RESOURCESTRING(SReponseTropLongue, "Le serveur SMTP a envoyé une réponse de plus de %d lignes ou %d octets.");
VW_RESOURCESTRING(SLigneInattendue, "Le serveur SMTP a envoyé une ligne inattendue : %s");

// Makes line ends visible in traces and error texts. The final CRLF is dropped, inner ones are
// marked: "a\r\nb\r\n" becomes "a<cr><lf>", a line break, then "b".
QString TexteLisibleSmtp(const QString& ATexte)
{
    QString t = ATexte;
    if (t.endsWith(QLatin1String("\r\n"))) t.chop(2);
    // CR is replaced before LF: the LF replacement inserts a real CRLF, whose CR would otherwise
    // be marked too.
    t.replace(u'\r', QLatin1String("<cr>"));
    t.replace(u'\n', QLatin1String("<lf>\r\n"));
    return t;
}

namespace {

// The position of the "-" of a continuation line ("250-..."), 0 for another line.
qsizetype PositionSuiteReponse(const QString& ALigne)
{
    // The text before the first "-" must be a number. "250-SIZE" gives 3; "250 a-b" gives 0
    // because "250 a" is not an integer.
    const qsizetype tiret = ALigne.indexOf(u'-');
    if (tiret <= 0) return 0;
    bool entier = false;
    ALigne.left(tiret).toInt(&entier);
    return entier ? tiret : 0;
}

// An empty text counts as ASCII.
bool EstAscii(const QString& ATexte)
{
    return std::all_of(ATexte.cbegin(), ATexte.cend(), [](QChar C) { return C.unicode() <= 127; });
}

// Throws the standard heading followed by the server's lines. Tasks mark themselves finished
// before calling it, so that the queue can still drop them.
[[noreturn]] void ErreurEchange(const QString& ALignes)
{
    throw Exception(LoadResString(SEchecEchangeSmtp) + QStringLiteral("\r\n") + ALignes);
}

// The encoding contains no line break, so the result can be placed in a one-line command.
QString Base64(const QByteArray& AOctets)
{
    return QString::fromLatin1(AOctets.toBase64());
}

} // namespace

// In one allocation: a body may weigh tens of megabytes, and neither a copy of the text nor a
// second array is made.
QByteArray CorpsPourData(QStringView ACorps, bool AUtf8)
{
    // A line that begins with a dot gets a second one, since a lone dot ends the message in SMTP.
    // Thus "a\r\n.b\r\n" becomes "a\r\n..b\r\n.\r\n", and an empty body becomes just ".\r\n".
    const QStringView marque(u"\r\n.");
    // The first line has no CRLF before it, so its leading dot is counted apart from the search
    // for the marker.
    qsizetype points = ACorps.startsWith(u'.') ? 1 : 0;
    for (qsizetype i = ACorps.indexOf(marque); i >= 0; i = ACorps.indexOf(marque, i + 3)) ++points;
    QStringEncoder encodeur(AUtf8 ? QStringConverter::Utf8 : QStringConverter::Latin1);
    // requiredSpace is an upper bound for the encoded text; the added dots and the 3 closing bytes
    // come on top. The surplus is cut off by truncate at the end.
    QByteArray r(encodeur.requiredSpace(ACorps.size()) + points + 3, Qt::Uninitialized);
    char* fin = r.data();
    if (ACorps.startsWith(u'.')) *fin++ = '.';
    qsizetype debut = 0;
    for (qsizetype i = ACorps.indexOf(marque); i >= 0; i = ACorps.indexOf(marque, i + 3)) {
        // The piece includes the CRLF but not the dot. The extra dot is written next, and the
        // original one opens the following piece because debut points at it. Cutting after an LF
        // cannot split a surrogate pair.
        fin = encodeur.appendToBuffer(fin, ACorps.sliced(debut, i + 2 - debut));
        *fin++ = '.';
        debut = i + 2;
    }
    fin = encodeur.appendToBuffer(fin, ACorps.sliced(debut));
    // The closing dot is added without a CRLF before it, so the body is expected to end with its
    // own CRLF for the dot to stand alone on its line.
    std::memcpy(fin, ".\r\n", 3);
    r.truncate(fin + 3 - r.constData());
    return r;
}

// --- tasks

class TTacheClientSmtp
{
public:
    // The client is not owned; it must outlive the task.
    explicit TTacheClientSmtp(TClientSmtp* AClient) : FClientSmtp(AClient) {}
    virtual ~TTacheClientSmtp() = default;
    // More than a query: implementations may build their commands, report a mail's outcome, fetch
    // the next mail or throw. It is called repeatedly, so a task must keep its answer stable once
    // finished.
    virtual bool GetTerminee() = 0;
    // Receives one line with its CRLF. Throwing means that the server refused the step.
    virtual void TraiterMessage(const QString& AMessage) = 0;
    // AMasque: what the trace shows instead of the text (credentials are never traced);
    // left empty when the text may be traced.
    virtual QString GetMessageAEnvoyer(QString& AMasque) = 0;
    // ADeconnexion is true when the channel is lost or about to close, so no more exchange is
    // possible. With false the dialogue goes on, so that pending replies can be read and QUIT
    // sent.
    virtual void Annuler(bool ADeconnexion) = 0;
    // A command of the task has gone and its reply has not all come: a line may arrive.
    virtual bool AttendReponse() = 0;

protected:
    TClientSmtp* FClientSmtp;
};

// A first-in first-out queue that owns its tasks. Lines go to the front task, and finished tasks
// are removed from the front, so replies are matched to commands by order alone. Tasks may hold
// such a list themselves, which makes the queues nest.
class TListeTachesClientSmtp
{
public:
    // APipeLining is a permission: commands are grouped only if the server also announced
    // PIPELINING by the time they are sent.
    TListeTachesClientSmtp(TClientSmtp* AClient, bool APipeLining) : FClientSmtp(AClient), FPipeLining(APipeLining) {}
    // Takes ownership of the pointer.
    void Ajouter(TTacheClientSmtp* ATache) { FTaches.emplace_back(ATache); }
    bool GetTerminees()
    {
        // Removing finished tasks can run the next task's GetTerminee, with its side effects and
        // exceptions.
        SupprimerTerminees();
        return FTaches.empty();
    }
    void TraiterMessage(const QString& AMessage)
    {
        if (!FTaches.empty()) FTaches.front()->TraiterMessage(AMessage);
    }
    bool AttendReponse()
    {
        // The front must be the task really in progress before it is asked whether it waits for a
        // reply.
        SupprimerTerminees();
        return !FTaches.empty() && FTaches.front()->AttendReponse();
    }
    // The text and, when a part of it must not be traced, its traced form.
    QString GetMessageAEnvoyer(QString& AMasque)
    {
        AMasque.clear();
        SupprimerTerminees();
        if (FTaches.empty()) return {};
        QString texte, trace;
        bool masque = false;
        // Without pipelining only the front task speaks. With it, every queued command leaves in
        // one write: a sender and two recipients give three commands, then three replies consumed
        // one by one from the front. A later call adds nothing for tasks that have already sent.
        const size_t n = FPipeLining && FClientSmtp->FSupportePipeLining ? FTaches.size() : 1;
        for (size_t i = 0; i < n; ++i) {
            QString m;
            const QString t = FTaches[i]->GetMessageAEnvoyer(m);
            texte += t;
            // The mask is chosen per command, so one secret in a group does not hide the other
            // commands from the trace.
            trace += m.isEmpty() ? t : m;
            masque = masque || !m.isEmpty();
        }
        if (masque) AMasque = trace;
        return texte;
    }
    void Annuler(bool ADeconnexion)
    {
        // a task that fails while asked whether it is finished has finished itself
        for (size_t essais = 0; essais <= FTaches.size(); ++essais) {
            try {
                SupprimerTerminees();
                // The list is being cancelled, so an exception raised during the clean-up is
                // dropped and the clean-up is tried again.
                break;
            } catch (const Exception&) {
            }
        }
        // Tasks are told to cancel but stay queued: one whose command has gone must still absorb
        // its reply, and QUIT may still have to go.
        for (auto& t : FTaches) t->Annuler(ADeconnexion);
    }

private:
    TClientSmtp* FClientSmtp;
    bool FPipeLining;
    std::deque<std::unique_ptr<TTacheClientSmtp>> FTaches;

    void SupprimerTerminees()
    {
        while (!FTaches.empty() && FTaches.front()->GetTerminee()) FTaches.pop_front();
    }
};

// One command and one expected reply code. The command goes once; the task ends on the final line
// of the reply, whether it is the expected one or a refusal.
class TTacheSimpleClientSmtp : public TTacheClientSmtp
{
public:
    // ACodeAttendu includes the space, as in "250 ", so that a continuation line "250-" does not
    // end the task. An empty AMasque lets the command be traced as it is.
    TTacheSimpleClientSmtp(TClientSmtp* AClient, QString ACommande, QString ACodeAttendu, QString AMasque = {})
        : TTacheClientSmtp(AClient), FCommande(std::move(ACommande)), FCodeAttendu(std::move(ACodeAttendu)), FMasque(std::move(AMasque))
    {
    }
    bool GetTerminee() override { return FTerminee; }
    QString GetMessageAEnvoyer(QString& AMasque) override
    {
        // The client asks for something to send after every reception, so an already sent command
        // must yield nothing.
        if (FEnvoyee) return {};
        FEnvoyee = true;
        AMasque = FMasque;
        return FCommande;
    }
    void TraiterMessage(const QString& AMessage) override
    {
        // The line is still examined after cancellation: the task has to end on its own reply, or
        // that reply would be taken for the next command's.
        if (FAnnulee) FClientSmtp->Tracer(QStringLiteral("[Info] Message ignoré car la tâche est annulée"));
        // With "250 " expected, "250 ok" ends the task, "250-ok" is kept for a possible error
        // text, and "550 no" ends it and throws, along with the lines kept before it.
        if (AMessage.startsWith(FCodeAttendu)) {
            FTerminee = true;
        } else if (PositionSuiteReponse(AMessage) == 0) {
            FTerminee = true;
            if (!FAnnulee) ErreurEchange(FDebutMessage + AMessage);
        } else if (!FAnnulee) {
            FDebutMessage += AMessage;
        }
    }
    void Annuler(bool) override
    {
        // An unsent command can simply vanish. A sent one stays until its reply has come, and a
        // refusal is then ignored.
        if (!FEnvoyee) FTerminee = true;
        else FAnnulee = true;
    }
    bool AttendReponse() override { return FEnvoyee && !FTerminee; }

protected:
    QString FCommande, FCodeAttendu, FMasque, FDebutMessage;
    bool FEnvoyee = false;
    bool FAnnulee = false;
    bool FTerminee = false;
};

// The body of a mail after DATA. A body may weigh tens of megabytes: it is encoded and
// dot-stuffed into one byte array only when it goes, and that array is handed on, not kept.
class TTacheCorpsCourrier : public TTacheSimpleClientSmtp
{
public:
    // The command is left empty because the body takes another path; the inherited code handles
    // the "250 " reply.
    TTacheCorpsCourrier(TClientSmtp* AClient, QString ACorps)
        : TTacheSimpleClientSmtp(AClient, {}, QStringLiteral("250 ")), FCorps(std::move(ACorps))
    {
    }
    QString GetMessageAEnvoyer(QString&) override
    {
        if (FEnvoyee) return {};
        FEnvoyee = true;
        // Empties the member, so the task no longer holds the text while waiting for the reply.
        const QString corps = std::exchange(FCorps, {});
        // the trace holds the headers and the size, not a copy of the body
        const qsizetype finEntetes = corps.indexOf(QLatin1String("\r\n\r\n"));
        QByteArray octets = CorpsPourData(corps, FClientSmtp->FUtf8);
        // Headers are everything before the first blank line, cut at 4000 characters; without a
        // blank line none are shown. The size is that of the encoded bytes, added dots and
        // terminator included.
        const QString resume = Format(QStringLiteral("%s\r\n(contenu du courrier : %d octets)\r\n"),
                                      {corps.left(finEntetes < 0 ? 0 : std::min<qsizetype>(finEntetes, 4000)), int32_t(octets.size())});
        // Goes straight to the client's output as bytes, so this method returns an empty text;
        // otherwise the caller would encode and queue the body a second time.
        FClientSmtp->EnvoyerOctets(std::move(octets), resume);
        return {};
    }

private:
    QString FCorps;
};

// Sends nothing and waits for the server's greeting. It also decides between EHLO and HELO, for
// cases where the configuration has not already imposed EHLO.
class TTacheAnnonceServeur : public TTacheClientSmtp
{
public:
    using TTacheClientSmtp::TTacheClientSmtp;
    bool GetTerminee() override { return FTerminee; }
    QString GetMessageAEnvoyer(QString&) override { return {}; }
    void TraiterMessage(const QString& AMessage) override
    {
        if (AMessage.startsWith(QLatin1String("220 "))) {
            // a proxy's greeting comes before the server's
            if (AMessage.toLower().contains(QLatin1String("proxy"))) return;
            FTerminee = true;
            if (AMessage.contains(QLatin1String("ESMTP"))) FClientSmtp->FESmtp = true;
        } else if (PositionSuiteReponse(AMessage) > 0) {
            // A greeting in several lines is taken as a sign of ESMTP; the task goes on waiting
            // for the final "220 " line.
            FClientSmtp->FESmtp = true;
        } else {
            // Set before throwing, so that the failed task leaves the queue instead of receiving
            // the next line.
            FTerminee = true;
            ErreurEchange(AMessage);
        }
    }
    void Annuler(bool) override { FTerminee = true; }
    // The server speaks first, so a line is expected without any command having gone.
    bool AttendReponse() override { return !FTerminee; }

private:
    bool FTerminee = false;
};

// Introduces the client and collects the server's capabilities. It is queued a second time after
// STARTTLS, because the capabilities have to be learnt again inside TLS.
class TTacheEhlo : public TTacheClientSmtp
{
public:
    TTacheEhlo(TClientSmtp* AClient, bool AApresStartTls) : TTacheClientSmtp(AClient), FApresStartTls(AApresStartTls) {}
    // The second greeting is skipped if STARTTLS was not announced, as no encryption was started
    // and the first answer still holds.
    bool GetTerminee() override { return FTerminee || (FApresStartTls && !FClientSmtp->FSupporteStartTLS); }
    QString GetMessageAEnvoyer(QString&) override
    {
        if (FMessageEnvoye) return {};
        FMessageEnvoye = true;
        // what was announced in clear may have been forged: only the answer inside TLS counts
        if (FApresStartTls) FClientSmtp->OublierCapacites();
        // FESmtp is read at the moment of sending, since the greeting task may have just set it.
        return (FClientSmtp->FESmtp ? QStringLiteral("EHLO ") : QStringLiteral("HELO ")) + FClientSmtp->FNomMachine + QStringLiteral("\r\n");
    }
    void TraiterMessage(const QString& AMessage) override
    {
        // Every line of the reply is offered to TraiterCapacite, the server's name included; a
        // text it does not recognise changes nothing. For "250-STARTTLS\r\n" the hyphen is at 3,
        // so "STARTTLS\r\n" is passed on.
        if (AMessage.startsWith(QLatin1String("250 "))) {
            FTerminee = true;
            FClientSmtp->TraiterCapacite(AMessage.mid(4));
        } else if (const qsizetype p = PositionSuiteReponse(AMessage); p > 0) {
            FClientSmtp->TraiterCapacite(AMessage.mid(p + 1));
        } else {
            FTerminee = true;
            ErreurEchange(AMessage);
        }
    }
    void Annuler(bool) override { FTerminee = true; }
    bool AttendReponse() override { return FMessageEnvoye && !FTerminee; }

private:
    bool FApresStartTls;
    bool FMessageEnvoye = false;
    bool FTerminee = false;
};

// The envelope of one mail: the sender, then one command per recipient, sent together if the
// server allows pipelining. A refused recipient throws, which makes the whole mail fail.
class TTacheMailFromRcptTo : public TTacheClientSmtp
{
public:
    // Formatting an address may throw here, before anything is sent for this mail; the caller then
    // reports the mail as failed and tries the next one.
    TTacheMailFromRcptTo(TClientSmtp* AClient, const TypeCourrierSmtp& ACourrier)
        : TTacheClientSmtp(AClient), FSousTaches(AClient, true)
    {
        const QStringList destinataires = ACourrier.AdressesDestinataires();
        // SMTPUTF8 goes on MAIL FROM when any address of the transaction needs it
        bool utf8 = !EstAscii(ACourrier.Expediteur.Adresse);
        for (const QString& a : destinataires) utf8 = utf8 || !EstAscii(a);
        // MAIL FROM must be queued first, as it opens the transaction that the recipients belong
        // to.
        FSousTaches.Ajouter(new TTacheSimpleClientSmtp(AClient,
                                                       QStringLiteral("MAIL FROM: ") + AClient->FormaterAdresseSmtp(ACourrier.Expediteur.Adresse, utf8)
                                                           + QStringLiteral("\r\n"),
                                                       QStringLiteral("250 ")));
        // The false argument leaves the SMTPUTF8 parameter out, since it belongs to MAIL FROM.
        for (const QString& a : destinataires)
            FSousTaches.Ajouter(new TTacheSimpleClientSmtp(
                AClient, QStringLiteral("RCPT TO: ") + AClient->FormaterAdresseSmtp(a, false) + QStringLiteral("\r\n"), QStringLiteral("250 ")));
    }
    bool GetTerminee() override { return FSousTaches.GetTerminees(); }
    void TraiterMessage(const QString& AMessage) override { FSousTaches.TraiterMessage(AMessage); }
    QString GetMessageAEnvoyer(QString& AMasque) override { return FSousTaches.GetMessageAEnvoyer(AMasque); }
    void Annuler(bool ADeconnexion) override { FSousTaches.Annuler(ADeconnexion); }
    bool AttendReponse() override { return FSousTaches.AttendReponse(); }

private:
    TListeTachesClientSmtp FSousTaches;
};

// Sends the callback's mails one after another on the same connection. A refused mail is reported
// and the next one is tried, so an error in one mail does not end the session. GetTerminee moves
// the work forward: it closes the current mail and prepares the next.
class TTacheEnvoiCourriers : public TTacheClientSmtp
{
public:
    using TTacheClientSmtp::TTacheClientSmtp;
    bool GetTerminee() override
    {
        bool terminee;
        if (FSousTaches) {
            terminee = FSousTaches->GetTerminees();
            // An empty sub-list means success only if no error or cancellation emptied it.
            // Clearing FCourrierEnCours prevents a second report for the same mail.
            if (terminee && !FAnnulee && !FEchec && FCourrierEnCours) {
                FClientSmtp->SignalerSuccesCourrier(FCourrier);
                FCourrierEnCours = false;
            }
        } else {
            // On the first call an empty list is created and counts as finished, so the block
            // below fetches the first mail at once.
            terminee = true;
            if (!FAnnulee) FSousTaches = std::make_unique<TListeTachesClientSmtp>(FClientSmtp, false);
        }
        if (terminee && !FAnnulee && FSousTaches) {
            TypeCourrierSmtp suivant;
            while (FClientSmtp->CourrierSuivant(suivant)) {
                try {
                    Preparer(suivant);
                    // Commands are now waiting, so the task goes on; the next request for
                    // something to send will collect them.
                    return false;
                } catch (const Exception& E) {
                    // the mail cannot even be addressed: it fails, the next one is tried
                    FClientSmtp->SignalerEchecCourrier(E.Message(), suivant);
                }
            }
        }
        return terminee;
    }
    void TraiterMessage(const QString& AMessage) override
    {
        if (!FSousTaches) return;
        // The exception stops here rather than reaching the subscriber, which would cancel the
        // whole session.
        try {
            FSousTaches->TraiterMessage(AMessage);
        } catch (const Exception& E) {
            FEchec = true;
            FCourrierEnCours = false;
            FClientSmtp->SignalerEchecCourrier(E.Message(), FCourrier);
            // Unsent commands are dropped, but pipelined ones still wait for their replies. If the
            // first of two recipients is refused, the second reply is read and ignored, DATA does
            // not go, and only then is the next mail prepared.
            FSousTaches->Annuler(false);
        }
    }
    QString GetMessageAEnvoyer(QString& AMasque) override { return FSousTaches ? FSousTaches->GetMessageAEnvoyer(AMasque) : QString(); }
    void Annuler(bool ADeconnexion) override
    {
        // Cancellation can come more than once, from an error and then from the closing of the
        // channel; a second pass would report mails again.
        if (FAnnulee) return;
        FAnnulee = true;
        if (FSousTaches) {
            FSousTaches->Annuler(ADeconnexion);
            // An empty text marks a mail that failed through cancellation and not through its own
            // error.
            if (FCourrierEnCours) FClientSmtp->SignalerEchecCourrier({}, FCourrier);
            FCourrierEnCours = false;
        }
        // Mails not yet started are reported as failed too, including new batches from the
        // callback. The loop ends when the callback supplies nothing more.
        TypeCourrierSmtp reste;
        while (FClientSmtp->CourrierSuivant(reste)) FClientSmtp->SignalerEchecCourrier({}, reste);
    }
    bool AttendReponse() override { return FSousTaches && FSousTaches->AttendReponse(); }

private:
    std::unique_ptr<TListeTachesClientSmtp> FSousTaches;
    TypeCourrierSmtp FCourrier;
    // True from Preparer until the outcome is reported, so that each prepared mail gets a single
    // outcome.
    bool FCourrierEnCours = false;
    bool FAnnulee = false;
    // The last mail was refused and may have left a transaction open on the server; the next one
    // prepared starts with RSET.
    bool FEchec = false;

    // The list is complete before any member changes. If an address cannot be written, FEchec
    // keeps its value and the following mail still sends the RSET.
    void Preparer(const TypeCourrierSmtp& ACourrier)
    {
        auto liste = std::make_unique<TListeTachesClientSmtp>(FClientSmtp, false);
        if (FEchec) liste->Ajouter(new TTacheSimpleClientSmtp(FClientSmtp, QStringLiteral("RSET\r\n"), QStringLiteral("250 ")));
        liste->Ajouter(new TTacheMailFromRcptTo(FClientSmtp, ACourrier));
        // 354 is the server's permission to send the body; the task holding the body stays behind
        // DATA in the queue until that reply comes.
        liste->Ajouter(new TTacheSimpleClientSmtp(FClientSmtp, QStringLiteral("DATA\r\n"), QStringLiteral("354 ")));
        liste->Ajouter(new TTacheCorpsCourrier(FClientSmtp, ACourrier.Donnees));
        FSousTaches = std::move(liste);
        FEchec = false;
        FCourrier = ACourrier;
        FCourrierEnCours = true;
    }
};

class TTacheQuit : public TTacheSimpleClientSmtp
{
public:
    explicit TTacheQuit(TClientSmtp* AClient) : TTacheSimpleClientSmtp(AClient, QStringLiteral("QUIT\r\n"), QStringLiteral("221 ")) {}
    QString GetMessageAEnvoyer(QString& AMasque) override
    {
        const QString t = TTacheSimpleClientSmtp::GetMessageAEnvoyer(AMasque);
        // From here on the session is over for the caller: errors are merely traced and the server
        // has a short fixed delay to answer. The inherited method returns an empty text on later
        // calls, so this is set by the real sending.
        if (!t.isEmpty()) FClientSmtp->FApresQuit = true;
        return t;
    }
    // a cancelled exchange still quits
    void Annuler(bool ADeconnexion) override
    {
        if (ADeconnexion) TTacheSimpleClientSmtp::Annuler(true);
    }
};

// Starts the TLS handshake and holds back the tasks behind it until it is complete. No SMTP line
// is accepted meanwhile.
class TTacheDebutTLS : public TTacheClientSmtp
{
public:
    TTacheDebutTLS(TClientSmtp* AClient, bool AApresStartTls) : TTacheClientSmtp(AClient), FApresStartTls(AApresStartTls) {}
    bool GetTerminee() override
    {
        // The result is kept because EchangeTLSComplet also writes to the trace. After STARTTLS, a
        // server that did not announce it makes this task a no-op.
        if (!FTerminee) FTerminee = (FApresStartTls && !FClientSmtp->FSupporteStartTLS) || FClientSmtp->EchangeTLSComplet();
        return FTerminee;
    }
    QString GetMessageAEnvoyer(QString&) override
    {
        // Called at every sending opportunity during the handshake; DemarrerTLS does nothing once
        // the context exists. The handshake bytes are then picked up by EmettreDonnees, hence the
        // empty text.
        FClientSmtp->DemarrerTLS();
        return {};
    }
    void TraiterMessage(const QString&) override {}
    void Annuler(bool) override { FTerminee = true; }
    bool AttendReponse() override { return false; }

private:
    bool FApresStartTls;
    bool FTerminee = false;
};

class TTacheStartTls : public TTacheSimpleClientSmtp
{
public:
    explicit TTacheStartTls(TClientSmtp* AClient) : TTacheSimpleClientSmtp(AClient, QStringLiteral("STARTTLS\r\n"), QStringLiteral("220 ")) {}
    // First evaluated when the task reaches the front, thus after the EHLO reply has been read
    // completely.
    bool GetTerminee() override
    {
        if (FTerminee) return true;
        if (!FClientSmtp->FSupporteStartTLS) {
            // encryption was asked for: going on in clear would hand the credentials and the
            // mails to whoever removed STARTTLS from the server's answer
            FTerminee = true;
            // In discovery mode the absence of STARTTLS is a result, not an error, and the task is
            // just skipped. FTerminee is already set, so the cancellation that follows the
            // exception can remove the task.
            if (FClientSmtp->FTLSExige) throw Exception(LoadResString(SStartTlsAbsent));
        }
        return FTerminee;
    }
};

// Chooses a method and builds its commands only when its turn comes, because the usable methods
// are known after the last EHLO.
class TTacheAuth : public TTacheClientSmtp
{
public:
    using TTacheClientSmtp::TTacheClientSmtp;
    bool GetTerminee() override
    {
        // Discovery sends no credentials: it merely records what the server announced.
        if (FClientSmtp->FModeDecouverte) {
            FClientSmtp->AjusterAuthDecouverte();
            return true;
        }
        if (FSousTaches) return FSousTaches->GetTerminees();
        if (FAnnulee) return true;
        try {
            // Returning false afterwards keeps the task in the queue, so that the commands just
            // built are collected.
            Construire();
        } catch (...) {
            FAnnulee = true;   // failed: finished
            throw;
        }
        return false;
    }
    void TraiterMessage(const QString& AMessage) override
    {
        if (FSousTaches) FSousTaches->TraiterMessage(AMessage);
    }
    QString GetMessageAEnvoyer(QString& AMasque) override { return FSousTaches ? FSousTaches->GetMessageAEnvoyer(AMasque) : QString(); }
    void Annuler(bool ADeconnexion) override
    {
        FAnnulee = true;
        if (FSousTaches) FSousTaches->Annuler(ADeconnexion);
    }
    bool AttendReponse() override { return FSousTaches && FSousTaches->AttendReponse(); }

private:
    std::unique_ptr<TListeTachesClientSmtp> FSousTaches;
    bool FAnnulee = false;

    void Construire()
    {
        // The presence of a TLS context is the test, not the configuration: authentication over an
        // unencrypted connection fails before any secret is read.
        if (!FClientSmtp->FContexteSecurite) throw Exception(LoadResString(SAuthSansTls));
        const TypeMethodeAuthSmtp methode = FClientSmtp->ChoisirMethodeAuth();
        const TypeConfigSmtp config = FClientSmtp->FConfigSmtp.Dupliquer();
        const QString login = config.Identifiant.EnClair();
        // one step at a time: a server must ask for each secret before it leaves
        auto liste = std::make_unique<TListeTachesClientSmtp>(FClientSmtp, false);
        // Stands in for the secret in the trace; the method's name in front of it stays visible.
        const QString cache = QStringLiteral("********\r\n");
        switch (methode) {
        case TypeMethodeAuthSmtp::masPlain: {
            // PLAIN puts a zero byte before the login and another before the password, in a single
            // reply-free step. Login "u" and password "p" give the bytes 0, 'u', 0, 'p', encoded
            // as "AHUAcA==".
            const QByteArray octets = QByteArray(1, '\0') + login.toUtf8() + QByteArray(1, '\0') + config.MotDePasse.EnClair().toUtf8();
            liste->Ajouter(new TTacheSimpleClientSmtp(FClientSmtp, QStringLiteral("AUTH PLAIN ") + Base64(octets) + QStringLiteral("\r\n"),
                                                      QStringLiteral("235 "), QStringLiteral("AUTH PLAIN ") + cache));
            break;
        }
        case TypeMethodeAuthSmtp::masLogin:
            // Three exchanges: the command and the login each need a "334 " before the next step,
            // and the password needs "235 ". A refusal at the login drops the password unsent.
            liste->Ajouter(new TTacheSimpleClientSmtp(FClientSmtp, QStringLiteral("AUTH LOGIN\r\n"), QStringLiteral("334 ")));
            liste->Ajouter(new TTacheSimpleClientSmtp(FClientSmtp, Base64(login.toLatin1()) + QStringLiteral("\r\n"), QStringLiteral("334 "), cache));
            liste->Ajouter(new TTacheSimpleClientSmtp(FClientSmtp, Base64(config.MotDePasse.EnClair().toLatin1()) + QStringLiteral("\r\n"),
                                                      QStringLiteral("235 "), cache));
            break;
        case TypeMethodeAuthSmtp::masOauthBearer: {
            // The fields are separated by the byte 1 and the text ends with two of them; the token
            // goes as a bearer token.
            const QString texte = Format(QStringLiteral("n,a=%0:s,\001host=%1:s\001port=%2:d\001auth=Bearer %3:s\001\001"), login,
                                         config.NomServeur, int32_t(config.PortTcpServeur), config.ConfigOAuth.JetonAcces.EnClair());
            liste->Ajouter(new TTacheSimpleClientSmtp(FClientSmtp, QStringLiteral("AUTH OAUTHBEARER ") + Base64(texte.toUtf8()) + QStringLiteral("\r\n"),
                                                      QStringLiteral("235 "), QStringLiteral("AUTH OAUTHBEARER ") + cache));
            break;
        }
        case TypeMethodeAuthSmtp::masXOAuth2: {
            const QString texte = Format(QStringLiteral("user=%0:s\001auth=Bearer %1:s\001\001"), login, config.ConfigOAuth.JetonAcces.EnClair());
            liste->Ajouter(new TTacheSimpleClientSmtp(FClientSmtp, QStringLiteral("AUTH XOAUTH2 ") + Base64(texte.toUtf8()) + QStringLiteral("\r\n"),
                                                      QStringLiteral("235 "), QStringLiteral("AUTH XOAUTH2 ") + cache));
            break;
        }
        }
        // Stored last, so an exception while building leaves no half-filled list behind.
        FSousTaches = std::move(liste);
    }
};

// Closes TLS after QUIT. It ends as soon as the closure has been requested, without waiting for
// the other side.
class TTacheFinTLS : public TTacheClientSmtp
{
public:
    using TTacheClientSmtp::TTacheClientSmtp;
    // Without a TLS context there is nothing to close.
    bool GetTerminee() override { return FTerminee || !FClientSmtp->FContexteSecurite; }
    QString GetMessageAEnvoyer(QString&) override
    {
        FTerminee = true;
        FClientSmtp->TerminerTLS();
        return {};
    }
    void TraiterMessage(const QString&) override {}
    void Annuler(bool ADeconnexion) override
    {
        // An ordinary cancellation leaves the task in place, because the session still ends with
        // QUIT and a proper TLS closure.
        if (ADeconnexion) FTerminee = true;
    }
    bool AttendReponse() override { return false; }

private:
    bool FTerminee = false;
};

// --- the sequencer's subscriber and commands object

class TAbonneSequenceurCommunicationClientSmtp : public TAvecInterfaces<TObjetInterfacable, IAbonneSequenceurCommunication>
{
    VW_CLASS(TAbonneSequenceurCommunicationClientSmtp, TObjetInterfacable)
public:
    // Takes ownership of the task list; the client is only referred to.
    TAbonneSequenceurCommunicationClientSmtp(TClientSmtp* AClient, TListeTachesClientSmtp* AListe)
        : inherited(true), FClientSmtp(AClient), FListeTaches(AListe)
    {
    }

    TClientSmtp* FClientSmtp;
    std::unique_ptr<TListeTachesClientSmtp> FListeTaches;
    // Makes a requested interruption take effect once, although the request flag stays set.
    bool FInterrompu = false;

    // The deadline covers the connection phase as well, before any command has gone.
    void TraiterFinInitialisation() override { FClientSmtp->FDebutAttenteReponse = TickCourantMs(); }
    void TraiterOuvertureCanal(THandleCanal ACanal, const QString&) override
    {
        FClientSmtp->FCanal = ACanal;
        // Needed for implicit TLS, where the client speaks first. Otherwise the greeting task has
        // nothing to send yet.
        FClientSmtp->EnvoyerSuite(ACanal);
    }
    void TraiterFermetureCanal(THandleCanal) override
    {
        // Zero stops the deadline check; the tasks are then cancelled, which reports the mails not
        // yet sent as failed.
        FClientSmtp->FDebutAttenteReponse = 0;
        FClientSmtp->FCanal = CanalAucun;
        FListeTaches->Annuler(true);
    }
    void TraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees) override
    {
        // the deadline keeps running: a byte is not a reply
        try {
            FClientSmtp->RecevoirOctets(ADonnees);
            ADonnees.clear();
        } catch (const Exception& E) {
            // A failure while receiving or decrypting leaves the stream unusable, so the
            // connection is closed instead of being ended with QUIT.
            FClientSmtp->SignalerErreur(E.Message(), true);
            FListeTaches->Annuler(true);
            return;
        }
        QString ligne;
        try {
            // One reception may hold several lines or part of one; an incomplete line stays in the
            // buffer for the next reception.
            while (FClientSmtp->ExtraireLigne(ligne)) {
                QString defaut = FClientSmtp->DefautLigne(ligne);
                // GetTerminees comes first: it can bring the next task to the front or prepare a
                // mail. If the current task has no command awaiting a reply, the line belongs to
                // nothing and is treated as an error.
                if (defaut.isEmpty() && !FListeTaches->GetTerminees() && !FListeTaches->AttendReponse())
                    defaut = Format(LoadResString(SLigneInattendue), TexteLisibleSmtp(ligne));
                if (!defaut.isEmpty()) {
                    // out of step with the server: a line must never answer the next command
                    FClientSmtp->SignalerErreur(defaut, true);
                    FListeTaches->Annuler(true);
                    return;
                }
                if (FListeTaches->GetTerminees()) FClientSmtp->Tracer(QStringLiteral("[Info] Message reçu alors que les tâches sont terminées"));
                else FListeTaches->TraiterMessage(ligne);
                // The deadline restarts when a reply is complete, not at its continuation lines,
                // so a server cannot extend it by sending an endless reply. After QUIT it is not
                // restarted either.
                if (FClientSmtp->FLignesReponse == 0 && !FClientSmtp->FApresQuit) FClientSmtp->FDebutAttenteReponse = TickCourantMs();
            }
        } catch (const Exception& E) {
            // A refused step keeps the connection open: the remaining work is cancelled, but
            // EnvoyerSuite below can still send QUIT.
            FClientSmtp->SignalerErreur(E.Message(), false);
            FListeTaches->Annuler(false);
        }
        // The reply may have freed the next command, and TLS may have handshake bytes to send even
        // when there is no command.
        FClientSmtp->EnvoyerSuite(ACanal);
    }
    void TraiterEnvoiDonnees(THandleCanal, int32_t) override { FClientSmtp->FDebutAttenteReponse = TickCourantMs(); }
    void TraiterDiffusionParametre(THandleCanal, IInterface*) override {}
    void TraiterTrace(const QString& ATrace) override { FClientSmtp->Tracer(ATrace); }
    void TraiterErreur(THandleCanal, const QString& AErreur) override
    {
        FClientSmtp->SignalerErreur(AErreur, true);
        FListeTaches->Annuler(true);
    }
};

class TParamCommandeClientSmtp : public TParamOperationOverlapped
{
public:
    explicit TParamCommandeClientSmtp(TClientSmtp* AClient) : FClientSmtp(AClient) {}
    // The sequencer's notifications are used both to check the deadline and to act on an
    // interruption requested from outside.
    void TraiterFinOperation(uint32_t, uint32_t) override { FClientSmtp->VerifierDelaiReponse(); }

private:
    TClientSmtp* FClientSmtp;
};

// --- client

TClientSmtp::TClientSmtp(const TypeConfigSmtp& AConfigSmtp, ICallBackClientSmtp* ACallBack, bool AModeDecouverte)
    : TClientSmtp(AConfigSmtp, ACallBack, AModeDecouverte, nullptr)
{
}

// Prepares the whole session without starting it. A null APointDAttache makes the constructor
// resolve the server's name itself.
TClientSmtp::TClientSmtp(const TypeConfigSmtp& AConfigSmtp, ICallBackClientSmtp* ACallBack, bool AModeDecouverte,
                         IPointDAttacheCanauxCommunication* APointDAttache)
    : FConfigSmtp(AConfigSmtp.Dupliquer()), FCallBack(ACallBack), FModeDecouverte(AModeDecouverte)
{
    FNomMachine = GetNomDNSCompletMachine().toLower();
    if (FModeDecouverte) {
        // In discovery the port decides the encryption: 465 means TLS from the start, 587 means
        // STARTTLS. Another port leaves the configured choice.
        if (FConfigSmtp.PortTcpServeur == 465) FConfigSmtp.SansChiffrement = false, FConfigSmtp.TLSImplicite = true;
        else if (FConfigSmtp.PortTcpServeur == 587) FConfigSmtp.SansChiffrement = false, FConfigSmtp.TLSImplicite = false;
        // Everything is accepted in discovery, so that the server's announced methods are recorded
        // whatever the configuration says.
        FMethodesAuthAcceptees = {TypeMethodeAuthSmtp::masPlain, TypeMethodeAuthSmtp::masLogin, TypeMethodeAuthSmtp::masOauthBearer,
                                  TypeMethodeAuthSmtp::masXOAuth2};
    } else {
        FConfigSmtp.Verifier();
        // Without authentication the accepted set stays empty: no authentication task is queued
        // and the server's AUTH lines are ignored.
        if (FConfigSmtp.AvecAuthentification) {
            if (FConfigSmtp.GenreAuthentification == TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse)
                FMethodesAuthAcceptees = {TypeMethodeAuthSmtp::masPlain, TypeMethodeAuthSmtp::masLogin};
            else FMethodesAuthAcceptees = {TypeMethodeAuthSmtp::masOauthBearer, TypeMethodeAuthSmtp::masXOAuth2};
        }
    }
    // Set when STARTTLS is the chosen encryption outside discovery; its absence then ends the
    // attempt instead of continuing in clear.
    FTLSExige = !FConfigSmtp.SansChiffrement && !FConfigSmtp.TLSImplicite && !FModeDecouverte;
    // STARTTLS is an extension: only EHLO may lead to it, whatever the greeting says
    if (!FConfigSmtp.SansChiffrement && !FConfigSmtp.TLSImplicite) FESmtp = true;
    auto liste = std::make_unique<TListeTachesClientSmtp>(this, false);
    // With implicit TLS the handshake precedes the greeting, which already arrives encrypted.
    if (!FConfigSmtp.SansChiffrement && FConfigSmtp.TLSImplicite) liste->Ajouter(new TTacheDebutTLS(this, false));
    liste->Ajouter(new TTacheAnnonceServeur(this));
    liste->Ajouter(new TTacheEhlo(this, false));
    if (!FConfigSmtp.SansChiffrement && !FConfigSmtp.TLSImplicite) {
        liste->Ajouter(new TTacheStartTls(this));
        liste->Ajouter(new TTacheDebutTLS(this, true));
        liste->Ajouter(new TTacheEhlo(this, true));
    }
    if (!FMethodesAuthAcceptees.EstVide()) {
        liste->Ajouter(new TTacheAuth(this));
        // AUTH is announced in reply to EHLO, so HELO would leave no method to choose from.
        FESmtp = true;
    }
    // A discovery session goes from the capabilities directly to QUIT.
    if (!FModeDecouverte) liste->Ajouter(new TTacheEnvoiCourriers(this));
    liste->Ajouter(new TTacheQuit(this));
    liste->Ajouter(new TTacheFinTLS(this));
    FAbonne = RefPtr<TAbonneSequenceurCommunicationClientSmtp>(NewObject<TAbonneSequenceurCommunicationClientSmtp>(this, liste.release()));
    RefPtr<IPointDAttacheCanauxCommunication> point(APointDAttache);
    if (!point) {
        const auto adresses = ResoudreNomDNS(FConfigSmtp.NomServeur, QString::number(FConfigSmtp.PortTcpServeur), 0, AF_UNSPEC, SOCK_STREAM, 0);
        point = RefPtr<IPointDAttacheCanauxCommunication>(NewObject<TPointDAttacheClientSocket>(PremiereAdresseIpv4(adresses)));
    }
    FSequenceur = std::make_unique<TSequenceurCommunication>(point.Get(), FAbonne.Get(), false);
    FSequenceur->SetParamCommandes(std::make_unique<TParamCommandeClientSmtp>(this));
    FSequenceur->SetAttenteMax(1000);
}

TClientSmtp::~TClientSmtp()
{
    // These parameters point back to this client. They are destroyed, and then the sequencer,
    // while the client's other members still exist.
    if (FSequenceur) FSequenceur->DetruireParamCommandes();
    FSequenceur.reset();
}

// Runs the session to its end before returning. Finaliser is called on both the normal and the
// failing path, once Initialiser has succeeded.
void TClientSmtp::EnvoyerTout()
{
    FSequenceur->Initialiser();
    try {
        FSequenceur->Boucler();
    } catch (...) {
        FSequenceur->Finaliser();
        throw;
    }
    FSequenceur->Finaliser();
}

void TClientSmtp::DemanderInterruption(const QString& ARaison)
{
    // The message is written before the flag is set, because the session reads it as soon as it
    // sees the flag. The signal that follows wakes the sequencer.
    FMessageInterruption = Format(LoadResString(SEnvoiInterrompu), ARaison);
    FInterruptionDemandee.store(1);
    if (FSequenceur) FSequenceur->SignalerCommandes();
}

void TClientSmtp::EnvoyerSuite(int64_t ACanal)
{
    try {
        // An interruption is handled before the next command is chosen: it reports the mails left
        // as failed, then lets QUIT go out below.
        if (FInterruptionDemandee.load() && !FAbonne->FInterrompu) {
            FAbonne->FInterrompu = true;
            SignalerErreur(FMessageInterruption, false);
            FAbonne->FListeTaches->Annuler(false);
        }
        QString masque;
        const QString texte = FAbonne->FListeTaches->GetMessageAEnvoyer(masque);
        if (!texte.isEmpty()) EnvoyerTexte(texte, masque);
        // Called even without a text, since a mail body or TLS data may already be waiting.
        EmettreDonnees(ACanal);
    } catch (const Exception& E) {
        SignalerErreur(E.Message(), true);
        FAbonne->FListeTaches->Annuler(true);
    }
}

// UTF-8 is used once the server has announced SMTPUTF8, Latin-1 otherwise. Received lines are
// decoded by the same rule.
QByteArray TClientSmtp::Encoder(const QString& ATexte) const
{
    return FUtf8 ? ATexte.toUtf8() : ATexte.toLatin1();
}

// The mask affects the trace alone; the real text is what gets sent.
void TClientSmtp::EnvoyerTexte(const QString& ATexte, const QString& AMasque)
{
    Tracer(QStringLiteral(">> ") + TexteLisibleSmtp(AMasque.isEmpty() ? ATexte : AMasque));
    AjouterOctets(Encoder(ATexte));
}

void TClientSmtp::EnvoyerOctets(QByteArray AOctets, const QString& ATrace)
{
    Tracer(QStringLiteral(">> ") + TexteLisibleSmtp(ATrace));
    AjouterOctets(std::move(AOctets));
}

void TClientSmtp::AjouterOctets(QByteArray AOctets)
{
    // With TLS the bytes pass into the context and come back encrypted in EmettreDonnees. Before
    // that they wait in clear in FDonneesAEnvoyer, which takes over a large array without copying
    // it when empty.
    if (FContexteSecurite) FContexteSecurite->Chiffrer(AOctets);
    else if (FDonneesAEnvoyer.isEmpty()) FDonneesAEnvoyer = std::move(AOctets);
    else FDonneesAEnvoyer += AOctets;
}

void TClientSmtp::EmettreDonnees(int64_t ACanal)
{
    if (FContexteSecurite) FDonneesAEnvoyer += FContexteSecurite->RecupererDonneesAEnvoyer();
    // Without a channel the data stay in the buffer. An empty buffer must not cause a send
    // request.
    if (FDonneesAEnvoyer.isEmpty() || ACanal == CanalAucun) return;
    Tracer(Format(QStringLiteral("-> %d octets émis"), int32_t(FDonneesAEnvoyer.size())));
    FSequenceur->DemanderEnvoiDonnees(ACanal, std::exchange(FDonneesAEnvoyer, {}), 1);
}

void TClientSmtp::RecevoirOctets(const QByteArray& AOctets)
{
    Tracer(Format(QStringLiteral("<- %d octets reçus"), int32_t(AOctets.size())));
    if (FContexteSecurite) {
        // EchangeTLSComplet relies on this flag, so the handshake is not considered complete after
        // a reception that ended in the middle of a TLS exchange.
        FDernierEchangeTLSComplet = FContexteSecurite->AjouterDonneesRecues(AOctets);
        FDonneesRecues += FContexteSecurite->RecupererDonneesRecues();
    } else {
        FDonneesRecues += AOctets;
    }
    // a server that never ends its line must not fill our memory
    if (FDonneesRecues.size() > LongueurMaxLigne && FDonneesRecues.indexOf("\r\n") < 0)
        throw Exception(Format(LoadResString(SLigneTropLongue), int32_t(LongueurMaxLigne)));
}

bool TClientSmtp::ExtraireLigne(QString& ALigne)
{
    const qsizetype fin = FDonneesRecues.indexOf("\r\n");
    if (fin < 0) return false;
    // The CRLF stays on the line, and other methods count on it when comparing capabilities. From
    // "250 a\r\n25" the line "250 a\r\n" is taken and "25" remains.
    const QByteArray octets = FDonneesRecues.left(fin + 2);
    FDonneesRecues.remove(0, fin + 2);
    ALigne = FUtf8 ? QString::fromUtf8(octets) : QString::fromLatin1(octets);
    Tracer(QStringLiteral("<< ") + TexteLisibleSmtp(ALigne));
    return true;
}

QString TClientSmtp::DefautLigne(const QString& ALigne)
{
    // a reply line: three digits, then a space, a "-" or the end of the line
    const bool chiffres = ALigne.size() >= 5 && ALigne[0].isDigit() && ALigne[1].isDigit() && ALigne[2].isDigit();
    // At least 5 characters means three digits and the CRLF, so index 3 exists. A bare "250\r\n"
    // has exactly 5 and is accepted without a separator.
    const QChar apres = chiffres ? ALigne[3] : QChar();
    if (!chiffres || (apres != u' ' && apres != u'-' && ALigne.size() != 5))
        return Format(LoadResString(SLigneInattendue), TexteLisibleSmtp(ALigne));
    // The counters cover one reply, not the session: a final line resets them, while continuation
    // lines add up until a limit is passed.
    ++FLignesReponse;
    FOctetsReponse += ALigne.size();
    if (apres != u'-') {
        FLignesReponse = 0;
        FOctetsReponse = 0;
    } else if (FLignesReponse > LignesMaxReponse || FOctetsReponse > LongueurMaxReponse) {
        return Format(LoadResString(SReponseTropLongue), int32_t(LignesMaxReponse), int32_t(LongueurMaxReponse));
    }
    return {};
}

void TClientSmtp::OublierCapacites()
{
    // FSupporteStartTLS is deliberately absent here: the second EHLO task counts as finished when
    // that flag is false, so clearing it would end the task before its reply came.
    FSupportePipeLining = false;
    FSupporteSmtpUtf8 = false;
    FUtf8 = false;
    FMethodesAuthSupportees = {};
}

void TClientSmtp::TraiterCapacite(const QString& ATexte)
{
    // The comparisons include the CRLF, so a keyword followed by parameters does not match; AUTH,
    // which carries a list, is tested by its beginning.
    if (ATexte == u"PIPELINING\r\n") FSupportePipeLining = true;
    else if (ATexte == u"STARTTLS\r\n") FSupporteStartTLS = true;
    else if (ATexte == u"SMTPUTF8\r\n") FSupporteSmtpUtf8 = true, FUtf8 = true;
    else if (ATexte.startsWith(QLatin1String("AUTH")) && !FMethodesAuthAcceptees.EstVide()) {
        // Each name is searched between spaces so that part of a longer name does not match.
        // "AUTH=LOGIN PLAIN\r\n" becomes " LOGIN PLAIN ", which yields both methods. Several AUTH
        // lines add up.
        QString mecanismes = ATexte.mid(4);
        mecanismes.replace(mecanismes.indexOf(QLatin1String("\r\n")), 2, QStringLiteral(" "));
        if (mecanismes.startsWith(u'=')) mecanismes[0] = u' ';
        if (mecanismes.contains(QLatin1String(" PLAIN "))) FMethodesAuthSupportees.Inclure(TypeMethodeAuthSmtp::masPlain);
        if (mecanismes.contains(QLatin1String(" LOGIN "))) FMethodesAuthSupportees.Inclure(TypeMethodeAuthSmtp::masLogin);
        if (mecanismes.contains(QLatin1String(" OAUTHBEARER "))) FMethodesAuthSupportees.Inclure(TypeMethodeAuthSmtp::masOauthBearer);
        if (mecanismes.contains(QLatin1String(" XOAUTH2 "))) FMethodesAuthSupportees.Inclure(TypeMethodeAuthSmtp::masXOAuth2);
    }
}

// With SMTPUTF8, addresses go as they are and the parameter is written on MAIL FROM only
// (AParametreSmtpUtf8); without it, only the domain may be converted (IDNA): a local part
// beyond ASCII cannot be written, and converting it would reach another mailbox.
QString TClientSmtp::FormaterAdresseSmtp(const QString& AAdresse, bool AParametreSmtpUtf8) const
{
    if (FSupporteSmtpUtf8) return u'<' + AAdresse + (AParametreSmtpUtf8 ? QStringLiteral("> SMTPUTF8") : QStringLiteral(">"));
    if (EstAscii(AAdresse)) return u'<' + AAdresse + u'>';
    // The last "@" separates the domain, since a quoted local part may contain one.
    const qsizetype arobase = AAdresse.lastIndexOf(u'@');
    const QString local = arobase < 0 ? AAdresse : AAdresse.left(arobase);
    if (arobase < 0 || !EstAscii(local))
        throw Exception(Format(LoadResString(SAdresseIncorrecte), AAdresse));
    UErrorCode statut = U_ZERO_ERROR;
    // Converts the domain to its ASCII form: "é.example" becomes "xn--9ca.example".
    UIDNA* idna = uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_ASCII, &statut);
    const QString domaine = AAdresse.mid(arobase + 1);
    QString ascii_(256, QChar(0));
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    const int32_t n = U_SUCCESS(statut) ? uidna_nameToASCII(idna, reinterpret_cast<const UChar*>(domaine.utf16()), int32_t(domaine.size()),
                                                            reinterpret_cast<UChar*>(ascii_.data()), 256, &info, &statut)
                                        : 0;
    if (idna) uidna_close(idna);
    // Problems in the name itself are reported in info.errors, not in statut, so both are checked.
    // A result of 256 characters fills the buffer with just a warning, hence the separate limit of
    // 255.
    if (U_FAILURE(statut) || info.errors != 0 || n <= 0 || n > 255) throw Exception(Format(LoadResString(SAdresseIncorrecte), AAdresse));
    ascii_.truncate(n);
    return u'<' + local + u'@' + ascii_ + u'>';
}

bool TClientSmtp::CourrierSuivant(TypeCourrierSmtp& ACourrier)
{
    // Mails are fetched in batches: when the current one is used up, the callback is asked for
    // another. An empty batch means that there are no more for now, and the caller then ends its
    // loop.
    if (FIndiceProchainCourrier >= int32_t(FCourriers.size())) {
        FCourriers.clear();
        FCallBack->DemanderApprovisionnement(FCourriers);
        FIndiceProchainCourrier = 0;
        if (FCourriers.empty()) return false;
    }
    ACourrier = FCourriers[size_t(FIndiceProchainCourrier++)];
    return true;
}

void TClientSmtp::SignalerErreur(const QString& ATexte, bool AFermeture)
{
    // After QUIT the mails already have their outcome, so a broken connection is no longer an
    // error for the caller.
    if (FApresQuit) {
        Tracer(QStringLiteral("Exception ignorée : ") + ATexte);
    } else {
        FCallBack->TraiterErreur(ATexte, AFermeture);
    }
    // Several paths can report a fatal error; the stop is requested just once.
    if (AFermeture && !FFermetureCanalDemandee) {
        FFermetureCanalDemandee = true;
        FSequenceur->DemanderArret(true);
    }
}

void TClientSmtp::SignalerEchecCourrier(const QString& ATexte, const TypeCourrierSmtp& ACourrier)
{
    FCallBack->TraiterEchecCourrierEnvoye(ATexte, ACourrier);
}

void TClientSmtp::SignalerSuccesCourrier(const TypeCourrierSmtp& ACourrier)
{
    FCallBack->TraiterSuccesCourrierEnvoye(ACourrier);
}

void TClientSmtp::Tracer(const QString& ATexte)
{
    FCallBack->TraiterTrace(ATexte);
}

void TClientSmtp::VerifierDelaiReponse()
{
    // Lets an interruption act while the server is silent. Before the channel is open it waits,
    // and the opening handles it through EnvoyerSuite.
    if (FInterruptionDemandee.load() && !FAbonne->FInterrompu && FCanal != CanalAucun) EnvoyerSuite(FCanal);
    if (FFermetureCanalDemandee || FDebutAttenteReponse == 0) return;
    // The units are milliseconds. A negative TimeOut counts as 0, since converting it directly to
    // unsigned would give a huge limit.
    const uint64_t limite = FApresQuit ? 1000 : uint64_t(std::max<int64_t>(FConfigSmtp.TimeOut, 0));
    // With a limit of 30000 and a start at 5000, tick 35000 is still in time and 35001 is not.
    if (TickCourantMs() - FDebutAttenteReponse <= limite) return;
    FFermetureCanalDemandee = true;
    if (FApresQuit) Tracer(LoadResString(SDelaiSmtpDepasse));
    else FCallBack->TraiterErreur(LoadResString(SDelaiSmtpDepasse), true);
    FSequenceur->DemanderArret(true);
}

void TClientSmtp::DemarrerTLS()
{
    // The handshake task calls this repeatedly; only the first call creates the context.
    if (FContexteSecurite) return;
    // clear text after the STARTTLS reply would be read as if it came inside TLS
    if (!FDonneesRecues.isEmpty()) throw Exception(Format(LoadResString(SLigneInattendue), TexteLisibleSmtp(QString::fromLatin1(FDonneesRecues.left(80)))));
    Tracer(QStringLiteral("(Négociation TLS)"));
    // Discovery accepts old TLS versions, so that it can find out whether the server needs them;
    // EchangeTLSComplet records the answer.
    const auto identification = CreerIdentificationTLSClient(FConfigSmtp.NomServeur,
                                                             FModeDecouverte || FConfigSmtp.AccepterAnciennesVersionsTLS, nullptr, 0x801C);
    FContexteSecurite = CreerContexteSecuriteTLS(identification.Get());
    // From the moment the context is stored, sending and receiving go through it, so the STARTTLS
    // command must already have left in clear.
    FContexteSecurite->Demarrer();
}

bool TClientSmtp::EchangeTLSComplet()
{
    // The context being established is not enough: the last reception must also have ended a
    // complete exchange.
    if (!FDernierEchangeTLSComplet || !FContexteSecurite || FContexteSecurite->GetEtat() != TypeEtatContexteTLS::ECT_Etabli) return false;
    bool obsolete = false;
    Tracer(QStringLiteral("Info TLS : ") + FContexteSecurite->DescriptionProtocole(obsolete));
    if (FModeDecouverte) FConfigSmtp.AccepterAnciennesVersionsTLS = obsolete;
    return true;
}

void TClientSmtp::TerminerTLS()
{
    if (!FContexteSecurite) return;
    Tracer(QStringLiteral("(Fin TLS)"));
    // Produces closing data that the next EmettreDonnees sends. The context is kept, so nothing
    // can follow in clear.
    FContexteSecurite->Fermer();
}

TypeMethodeAuthSmtp TClientSmtp::ChoisirMethodeAuth() const
{
    // The order of the list is the order of preference among methods both sides accept. A password
    // configuration facing LOGIN and XOAUTH2 gets LOGIN.
    for (const auto m : {TypeMethodeAuthSmtp::masPlain, TypeMethodeAuthSmtp::masLogin, TypeMethodeAuthSmtp::masOauthBearer,
                         TypeMethodeAuthSmtp::masXOAuth2})
        if (FMethodesAuthAcceptees.Contient(m) && FMethodesAuthSupportees.Contient(m)) return m;
    // nothing announced is no licence to try a method blindly
    throw Exception(LoadResString(SMethodeAuthNonSupportee));
}

void TClientSmtp::AjusterAuthDecouverte()
{
    // A server that announces no known method is recorded as needing no authentication, and the
    // configured kind is left alone.
    FConfigSmtp.AvecAuthentification = !FMethodesAuthSupportees.EstVide();
    if (FMethodesAuthSupportees.EstVide()) return;
    const TypeMethodesAuthSmtp motDePasse{TypeMethodeAuthSmtp::masPlain, TypeMethodeAuthSmtp::masLogin};
    const TypeMethodesAuthSmtp oauth{TypeMethodeAuthSmtp::masOauthBearer, TypeMethodeAuthSmtp::masXOAuth2};
    const TypeMethodesAuthSmtp actuelles =
        FConfigSmtp.GenreAuthentification == TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse ? motDePasse : oauth;
    // The "*" is a set intersection: the configured kind is kept if the server supports at least
    // one of its methods.
    if (!(actuelles * FMethodesAuthSupportees).EstVide()) return;
    // Otherwise the other kind is taken. With OAuth configured and only LOGIN announced, the
    // result is password authentication.
    FConfigSmtp.GenreAuthentification = !(motDePasse * FMethodesAuthSupportees).EstVide() ? TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse
                                                                                         : TypeGenreAuthentificationSmtp::gasOAuth;
}
