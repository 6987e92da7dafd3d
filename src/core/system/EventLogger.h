#pragma once
// Writes the application's events to the system log under a source named after the program
// and its version year ("Console 2024" is sent as the identity "Console-2024": a blank would
// end the syslog tag).
#include "core/Object.h"
#include <QString>
#include <cstdint>
#include <memory>

class SystemLog;

namespace TypeEvenement {
constexpr uint16_t Erreur = 1;
constexpr uint16_t Avertissement = 2;
constexpr uint16_t Information = 4;
constexpr uint16_t SuccesAudit = 8;
constexpr uint16_t EchecAudit = 16;
} // namespace TypeEvenement

class TEventLogger : public TObject
{
    VW_CLASS(TEventLogger, TObject)
public:
    // ASocketJournal: the system's log socket when empty.
    TEventLogger(const QString& ANomExecutable, const QString& AMillesime, const QString& ASocketJournal = QString());
    ~TEventLogger() override;

    const QString& NomSource() const { return FNomSource; }
    bool SourceEnregistree() const;

    // A message that cannot be written is lost; the source is tried again at the next one.
    void LogMessage(const QString& AMessage, uint16_t AEventType, uint32_t AMessageID, uint16_t ACategorie);
    void EcrireMessageErreur(const QString& AMessage, uint32_t AMessageID = 0, uint16_t ACategorie = 0);
    void EcrireMessageAvertissement(const QString& AMessage, uint32_t AMessageID = 0, uint16_t ACategorie = 0);
    void EcrireMessageInformation(const QString& AMessage, uint32_t AMessageID = 0, uint16_t ACategorie = 0);
    void EcrireMessageSuccesSecurite(const QString& AMessage, uint32_t AMessageID = 0, uint16_t ACategorie = 0);
    void EcrireMessageEchecSecurite(const QString& AMessage, uint32_t AMessageID = 0, uint16_t ACategorie = 0);

    // The syslog priority of an event type: errors, warnings and information under the user
    // facility, audits under the security one.
    static int PrioriteSyslog(uint16_t AEventType);

private:
    QString FNomSource;
    QString FSocketJournal;
    std::unique_ptr<SystemLog> FHandleMessage;   // none until the first message
};
