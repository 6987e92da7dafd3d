#pragma once
// The error report service: builds the "RapportErreur" XML document of one report and posts it
// to the maker's support service on a worker thread. The report manager learns, once the answer
// came, whether the report left; the wait keeps the user interface running. Nothing is shown.
#include "application/GestionRapportErreur.h"
#include "application/identite/Version.h"
#include "configuration/RequeteHttpThreadSecondaire.h"
#include <QTimeZone>

class TServiceRapportErreur : public TAvecInterfaces<TServiceRequeteHttpThreadSecondaire, IServiceRapportErreur>
{
    VW_CLASS(TServiceRapportErreur, TServiceRequeteHttpThreadSecondaire)
public:
    // The maker's endpoint, used unless the option "RapportErreurTest" is active.
    static constexpr char UrlRapportsErreur[] = "https://support.velloria-works.fr/rapports-erreur/";
    static constexpr char EnteteTypeContenu[] = "Content-Type: application/xml; charset=\"utf-8\"";
    static constexpr int32_t DelaiConnexionMs = 60000, DelaiEnvoiMs = 30000, DelaiReceptionMs = 30000;

    // AAttente: the wait of IServiceRapportErreur::Envoyer (the application's when nil).
    TServiceRapportErreur(ISessionsClientsHttp* ASessions, const QString& ANomProduit, const QString& ANomComposant,
                          const QString& APaysDistrib, const TypeVersion& AVersion, TypePlateforme APlateforme,
                          const QString& AAdresseErreur, IAttente* AAttente = nullptr);

    // Starts the post and returns at once.
    void Envoyer(TDateTime ADate, const QString& AIdClient, const QString& AIdMachine, const QString& AOs,
                 const QString& AClassName, const QString& ACauseTechnique, const QString& AAffichageCourant,
                 QChar AFormatDecimal, const QString& ACommentaire, bool AAdmin, bool ADisqueDistant);
    // IServiceRapportErreur: posts and waits for the answer; true when the report was received.
    bool Envoyer(const TContenuRapportErreur& AContenu) override;

    // The document as posted (UTF-8).
    QByteArray Document(TDateTime ADate, const QString& AIdClient, const QString& AIdMachine, const QString& AOs,
                        const QString& AClassName, const QString& ACauseTechnique, const QString& AAffichageCourant,
                        QChar AFormatDecimal, const QString& ACommentaire, bool AAdmin, bool ADisqueDistant) const;
    // The test address of "RapportErreurTest" when active, the maker's endpoint otherwise.
    static QString AdresseEnvoi();
    // yyyy-mm-ddThh:nn:ss.zzz then +hh:mm / -hh:mm, or "Z" when the zone's offset is nil then.
    static QString TexteDateMachine(TDateTime ADate, const QTimeZone& AZone = QTimeZone::systemTimeZone());
    // Each "<", ">" and "'" becomes a blank.
    static QString CommentaireNettoye(const QString& ACommentaire);

    // After the answer: whether it came, and whether it was a success.
    bool ReponseRecue() const { return FReponseRecue; }
    bool Envoye() const { return FEnvoye; }
    // The failure's message, empty after a success.
    const QString& MessageEchec() const { return FMessageEchec; }

protected:
    void ExploiterReponse(const QByteArray& AReponse, const QString& ATypeMime, std::exception_ptr AException) override;

private:
    RefPtr<ISessionsClientsHttp> FSessions;
    QString FNomProduit;
    QString FNomComposant;
    QString FPaysDistrib;
    TypeVersion FVersion;
    TypePlateforme FPlateforme;
    QString FAdresseErreur;
    RefPtr<IAttente> FAttente;
    bool FReponseRecue = false;
    bool FEnvoye = false;
    QString FMessageEchec;
};

// The factory the console's start-up gives to DefinirFabriqueServiceRapportErreur.
TFabriqueServiceRapportErreur FabriqueServiceRapportErreur();
