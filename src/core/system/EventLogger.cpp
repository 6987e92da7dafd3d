/*
 * Sends application events to the system log over a connection opened on demand. The EcrireMessage
 * methods each fix one event type and go through LogMessage, which opens the log if needed, builds
 * the text and asks PrioriteSyslog for the priority. After construction the connection is the only
 * state that changes, so a message may replace it while the source name stays fixed.
 */
#include "core/system/EventLogger.h"
#include "core/Format.h"
#include "platform/SystemLog.h"
#include <QFileInfo>

// Only the last suffix is dropped: "/opt/vw/bin/Console.exe" with "2024" gives "Console 2024".
TEventLogger::TEventLogger(const QString& ANomExecutable, const QString& AMillesime, const QString& ASocketJournal)
    : FNomSource(QFileInfo(ANomExecutable).completeBaseName() + u' ' + AMillesime), FSocketJournal(ASocketJournal)
{
}

// Defined here because the header only declares SystemLog, and unique_ptr needs the complete type
// to destroy it.
TEventLogger::~TEventLogger() = default;

bool TEventLogger::SourceEnregistree() const
{
    return FHandleMessage && FHandleMessage->IsOpen();
}

int TEventLogger::PrioriteSyslog(uint16_t AEventType)
{
    using namespace SyslogPriority;
    // Facility times 8 plus severity: a user error is 1 * 8 + 3 = 11, an audit success 4 * 8 + 5 =
    // 37. An unknown type is sent as user information.
    switch (AEventType) {
    case TypeEvenement::Erreur: return User * 8 + Error;
    case TypeEvenement::Avertissement: return User * 8 + Warning;
    case TypeEvenement::SuccesAudit: return Auth * 8 + Notice;
    case TypeEvenement::EchecAudit: return Auth * 8 + Warning;
    default: return User * 8 + Info;
    }
}

void TEventLogger::LogMessage(const QString& AMessage, uint16_t AEventType, uint32_t AMessageID, uint16_t ACategorie)
{
    if (!SourceEnregistree()) {
        QString identite = FNomSource;
        identite.replace(u' ', u'-');
        auto journal = std::make_unique<SystemLog>(identite, FSocketJournal);
        // The new log is kept only once open, so a failure leaves the next message free to try
        // again.
        if (!journal->Open()) return;
        FHandleMessage = std::move(journal);
    }
    // The identifier and the category travel in front of the text, where a reader of the log
    // can find them.
    const QString texte = AMessageID == 0 && ACategorie == 0 ? AMessage : Format(QStringLiteral("[%u/%u] %s"), AMessageID, ACategorie, AMessage);
    FHandleMessage->Write(PrioriteSyslog(AEventType), texte);
}

void TEventLogger::EcrireMessageErreur(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie)
{
    LogMessage(AMessage, TypeEvenement::Erreur, AMessageID, ACategorie);
}

void TEventLogger::EcrireMessageAvertissement(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie)
{
    LogMessage(AMessage, TypeEvenement::Avertissement, AMessageID, ACategorie);
}

void TEventLogger::EcrireMessageInformation(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie)
{
    LogMessage(AMessage, TypeEvenement::Information, AMessageID, ACategorie);
}

void TEventLogger::EcrireMessageSuccesSecurite(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie)
{
    LogMessage(AMessage, TypeEvenement::SuccesAudit, AMessageID, ACategorie);
}

void TEventLogger::EcrireMessageEchecSecurite(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie)
{
    LogMessage(AMessage, TypeEvenement::EchecAudit, AMessageID, ACategorie);
}
