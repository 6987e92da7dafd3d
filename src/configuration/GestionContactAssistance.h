#pragma once
// Sends a support request to the maker's support service over HTTPS: each attachment in pieces
// of 256 KiB by PUT, then the request as JSON by POST; the outcome is a result the support mail
// shows, never an exception.
#include "application/GestionRapportErreur.h"
#include "configuration/MailAssistance.h"
#include "core/execution/Attente.h"
#include "core/execution/Progression.h"
#include "network/ClientHttp.h"
#include "serialisation/Resultat.h"

#include <QString>
#include <memory>
#include <set>

class TResultatContactAssistance : public TResultat
{
    VW_OBJET_SERIALISABLE(TResultatContactAssistance, TResultat)
public:
    QString GetMessage() override;
    bool EstErreur() override { return FErreur; }

    bool FErreur = false;
    QString FMessage;
    std::set<QString> FEchecsPiecesJointes;
};

class TGestionContactAssistance
{
public:
    static constexpr int64_t TaillePiece = 262144;

    // AUrl empty: the maker's service; CourrierAssistance.urltest when its switch is on.
    TGestionContactAssistance(ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente, const QString& AUrl);
    ~TGestionContactAssistance();

    const QString& URL() const { return FUrl; }
    void SetProgression(IProgression* AProgression) { FProgression = AProgression; }
    RefPtr<IResultat> EnvoyerAttente(TMailAssistance& AMail);

    // The answer to one upload, read as the service writes it: the failure line added to
    // AResultat when the file was refused, its identifier given to APiece when accepted.
    static void LireReponseUpload(const QByteArray& ACorps, TPieceJointeAssistance& APiece, TResultatContactAssistance& AResultat);
    // Raises the service's refusal of the posted request.
    static void LireReponseMail(const QByteArray& ACorps, const QString& AStatut, const QString& AStrStatut);
    // The name=value pair of a Set-Cookie value, its attributes dropped.
    static QString PaireCookie(const QString& ASetCookie);

private:
    struct TReponse
    {
        QByteArray Corps;
        QString Statut;
        QString StrStatut;
        QString SetCookie;
    };
    TReponse Requete(const QString& AMethode, const QString& AUrl, const QString& AEntetes, const QByteArray& ACorps);
    QString EntetesCommuns() const;
    void Uploader(TPieceJointeAssistance& APiece);
    void PosterMail(const TMailAssistance& AMail);
    void Progresser(int64_t AValeur);

    QString FUrl;
    QString FCookie;
    RefPtr<TResultatContactAssistance> FResultat;
    RefPtr<IProgression> FProgression;
    std::unique_ptr<TClientHttp> FClientHttp;
    RefPtr<ISessionsClientsHttp> FSessionsHttp;
    RefPtr<IAttente> FAttente;
    int FDecalageProgression = 0;   // the bar counts 2^n bytes per step beyond 2 GiB
};
