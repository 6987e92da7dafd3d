/*
 * Decides whether mail sent from an internal context may go to outside addresses. The factory
 * returns a protection only for an internal sender or workstation. That protection judges the
 * recipients of the list given by SetCourriers, which has to be called before Verifier and whose
 * list must live until then, as only a pointer is kept.
 */
#include "mail/ProtectionEnvoi.h"
#include "mail/CourrierHtml.h"
#include <map>

bool TypeConfigProtectionEnvoi::EstAdresseInterne(const QString& AAdresse) const
{
    const qsizetype arobase = AAdresse.lastIndexOf(u'@');
    if (arobase < 0) return false;
    const QString domaine = AAdresse.mid(arobase + 1).trimmed();
    if (domaine.isEmpty()) return false;
    for (QString interne : DomainesInternes) {
        interne = interne.trimmed();
        if (interne.startsWith(u'@')) interne.remove(0, 1);
        // An empty entry is skipped because every text ends with it: a domain written with a final
        // dot would then pass as internal.
        if (interne.isEmpty()) continue;
        if (domaine.compare(interne, Qt::CaseInsensitive) == 0) return true;
        // The character before the suffix must be a dot. With "exemple.org", "sub.exemple.org" has
        // one at index 15 - 11 - 1 = 3 and is internal; "monexemple.org" has an "n" at index 2 and
        // is not.
        if (domaine.size() > interne.size() && domaine.endsWith(interne, Qt::CaseInsensitive)
            && domaine[domaine.size() - interne.size() - 1] == u'.')
            return true;
    }
    return false;
}

// --- the protection

TProtectionEnvoi::TProtectionEnvoi(const TypeConfigProtectionEnvoi& AConfig, bool ARefuserDirectement)
    : inherited(true), FRefuserDirectement(ARefuserDirectement), FConfig(AConfig)
{
}

// True lets the sending go on, which is also the answer with no list or no recipient.
bool TProtectionEnvoi::Verifier()
{
    // by text, sorted and once; each with the address it is judged by
    std::map<QString, QString> destinataires;
    if (FCourriers)
        for (const auto& courrier : *FCourriers)
            for (const auto& genre : courrier->Destinataires())
                for (const auto& d : genre) destinataires.emplace(d.ToString(), d.Adresse);
    QStringList externes;
    for (const auto& [texte, adresse] : destinataires) {
        if (FConfig.EstAdresseInterne(adresse)) continue;
        // Leaves at the first outside address, so Confirmer is not called in this mode.
        if (FRefuserDirectement) return false;
        externes << texte;
    }
    return externes.isEmpty() || Confirmer(externes);
}

// Accepts by default; a derived class overrides it to ask.
bool TProtectionEnvoi::Confirmer(const QStringList&)
{
    return true;
}

// --- the factory

TInstanciateurProtectionEnvoi::TInstanciateurProtectionEnvoi(const TypeConfigProtectionEnvoi& AConfig)
    : inherited(true), FConfig(AConfig)
{
}

RefPtr<IProtectionEnvoi> TInstanciateurProtectionEnvoi::Instancier(const TypeParametresSmtp& AParametres)
{
    const TypeInfoExpediteurSmtp expediteur = AParametres.GetInfoExpediteur();
    // The function is tested first because calling an empty std::function throws.
    const bool posteInterne = FConfig.EstPosteInterne && FConfig.EstPosteInterne();
    if (!FConfig.EstAdresseInterne(expediteur.NomEtAdresse.Adresse) && !posteInterne) return {};
    return CreerProtection();
}

RefPtr<IProtectionEnvoi> TInstanciateurProtectionEnvoi::CreerProtection()
{
    return RefPtr<IProtectionEnvoi>(NewObject<TProtectionEnvoi>(FConfig, true));
}
