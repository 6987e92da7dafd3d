#pragma once
// The error-report service of the graphical programs: from its creation to its destruction every
// exception that reaches the event loop comes to it. By the exception's class it stays silent,
// shows a plain message, or opens a box that offers to send a report with a complement the user
// types; a report that could not be sent is told to the user once the box has closed.
#include "application/GestionRapportErreur.h"
#include "core/execution/Progression.h"

class TGestionRapportErreurAppGraphique : public TGestionRapportErreur
{
    VW_CLASS(TGestionRapportErreurAppGraphique, TGestionRapportErreur)
public:
    TGestionRapportErreurAppGraphique(IInformationApplication* AInformationApplication, ISessionsClientsHttp* ASessionsHttp,
                                      TClassesException AClassesIgnorees, TClassesException AClassesMessage);

    // The exception whose report box is open, and when it opened; nil and 0 otherwise.
    const std::exception* ExceptionCourante() const { return FExceptionCourante; }
    TDateTime DateException() const { return FDateException; }

    void TraiterException(QObject* ASender, const std::exception& AException) override;
    // True when the report was handed over.
    bool SignalerException(const std::exception& AException, TDateTime ADate, const QString& AInfos) override;
    // The click on "&Envoyer le rapport": asks the complement, then sends.
    void EnvoyerAvecComplement(QObject* ASender);

    // A progress window around a long operation.
    static RefPtr<IProgression> DebuterProgression(const QString& ACaption, TVWPatienceOptions AOptions, bool AAfficher);
    static void TerminerProgression(RefPtr<IProgression>& AProgression);

private:
    const std::exception* FExceptionCourante = nullptr;
    TDateTime FDateException = 0;
    bool FEnvoiTente = false;
    bool FEnvoiReussi = false;
};
