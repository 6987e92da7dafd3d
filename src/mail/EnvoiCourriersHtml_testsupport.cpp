#include "mail/EnvoiCourriersHtml_testsupport.h"

void TMethodeSmtpEssai::EnvoyerAvecCallBack(ICallBackClientSmtp* ACallBack)
{
    TypeCourriersSmtp lot;
    ACallBack->DemanderApprovisionnement(lot);
    TypeCourriersSmtp suite;
    ACallBack->DemanderApprovisionnement(suite);
    lot.insert(lot.end(), suite.begin(), suite.end());
    ACallBack->TraiterTrace(QStringLiteral("220 essai"));
    if (!ErreurEchange.isEmpty()) ACallBack->TraiterErreur(ErreurEchange, false);
    for (const TypeCourrierSmtp& c : lot) {
        Recus.push_back(c);
        bool refuse = false;
        for (const auto& genre : c.Destinataires)
            for (const auto& d : genre) refuse = refuse || AdressesRefusees.contains(d.Adresse);
        if (refuse) ACallBack->TraiterEchecCourrierEnvoye(RaisonRefus, c);
        else ACallBack->TraiterSuccesCourrierEnvoye(c);
    }
}

RefPtr<IMethodeEnvoiEMail> TConstructeurEssai::Construire(const TypeParametresSmtp& AParametres)
{
    RefPtr<TMethodeSmtpEssai> m(NewObject<TMethodeSmtpEssai>(AParametres));
    m->RaisonRefus = FNom;
    Construites.push_back(m);
    return RefPtr<IMethodeEnvoiEMail>(m.Get());
}

TypeParametresSmtp ParametresEssai(const QString& AAdresseExpediteur)
{
    TypeParametresSmtp p = ParametresSmtpParDefaut();
    TypeInfoExpediteurSmtp compte = InfoExpediteurParDefaut();
    compte.NomEtAdresse = TypeNomEtAdresseEMail::Create(QStringLiteral("Vie scolaire"), AAdresseExpediteur);
    p.ComptesExpediteur.AjouterInfoExpediteur(compte);
    p.ConfigSmtp.NomServeur = QStringLiteral("127.0.0.1");
    p.ConfigSmtp.PortTcpServeur = 25;
    return p;
}
