#include "mail/oauth/AccesConfigOAuthSmtp.h"

#include "application/ApplicationVelloriaVcl.h"
#include "application/GestionRapportErreur.h"
#include "application/identite/InformationApplication.h"
#include "core/DictionnaireExtensions.h"
#include "mail/oauth/FicheConfigOAuthSmtp.h"
#include "mail/oauth/FicheLancementAuthNavigateur.h"
#include "mail/oauth/OptionsOAuthSmtp.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"

#include <QApplication>
#include <QTimer>

int OuvrirConfigOAuthCompteSmtp(QWidget* AOwner)
{
    TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    RefPtr<IStockageParametresInternet> stockage;
    RefPtr<IInformationApplication> information;
    const RefPtr<ISessionsClientsHttp> sessions = GetSessionsClientsHttp();
    if (!d || !d->TryGet(stockage) || !d->TryGet(information) || !sessions) return 0;
    const TypeParametresSmtp parametres = stockage->GetParametresSmtp();
    std::unique_ptr<TFicheConfigOAuthSmtp> fiche(CreerFiche<TFicheConfigOAuthSmtp>(
        AOwner, information.Get(), sessions->GetSession(), GetAttente().Get(), parametres,
        GOptionsCommunProduits.UrlPasserelleNavigateur, true, nullptr));
    const TypeConfigSmtp compte = parametres.ConfigSmtp.Dupliquer();
    fiche->OnJetonsObtenus = [stockage, compte](const TypeConfigOAuthSmtp& AConfig) {
        EcrireConfigOAuthDansStockage(stockage.Get(), compte, AConfig);
    };
    const int resultat = fiche->exec();
    if (resultat == 1) EcrireConfigOAuthDansStockage(stockage.Get(), compte, fiche->GetConfigOAuth());
    return resultat;
}

void ProgrammerOuvertureEssaiConfigOAuthSmtp()
{
#ifndef NDEBUG
    auto* minuterie = new QTimer(qApp);
    minuterie->setInterval(300);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie] {
        TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
        QWidget* fenetre = QApplication::activeWindow();
        if (!d || !d->Connait(IStockageParametresInternet::IID) || !fenetre || QApplication::activeModalWidget()) return;
        minuterie->stop();
        minuterie->deleteLater();
        if (GOptionsOAuthSmtp.OuvrirConfigurationAuDemarrage) OuvrirConfigOAuthCompteSmtp(fenetre);
    });
    minuterie->start();
#endif
}
