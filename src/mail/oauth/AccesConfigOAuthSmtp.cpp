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
#include <QMainWindow>
#include <QThread>
#include <QTimer>
#include <memory>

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
    auto pret = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, pret] {
        TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
        // the main window, active or not (a window manager may not give it the focus)
        QWidget* fenetre = QApplication::activeWindow();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!fenetre && w->isVisible() && qobject_cast<QMainWindow*>(w)) fenetre = w;
        // the main loop itself, the start-up's waits over, for a second
        const bool disponible = d && d->Connait(IStockageParametresInternet::IID) && fenetre && !QApplication::activeModalWidget()
                                && QThread::currentThread()->loopLevel() == 1;
        *pret = disponible ? *pret + 1 : 0;
        if (*pret < 4) return;
        minuterie->stop();
        minuterie->deleteLater();
        if (GOptionsOAuthSmtp.OuvrirConfigurationAuDemarrage) OuvrirConfigOAuthCompteSmtp(fenetre);
    });
    minuterie->start();
#endif
}
