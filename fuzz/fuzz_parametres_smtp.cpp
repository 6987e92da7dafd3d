// Arbitrary bytes as what the e-mail settings read from outside: a token endpoint's answer (first
// byte even) or the "ConfigSMTP" and "InfoExpediteur" elements of a parameter file (odd), read,
// written back and read again. Nothing may crash, leak or hang.
#include "mail/parametres/ActualisationJetonsOAuthSmtp.h"
#include "mail/parametres/PersistanceXmlParametresSmtp.h"
#include "serialisation/xml/XMLUtils.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1 || ATaille > 256 * 1024) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    if (AData[0] % 2 == 0) {
        TypeConfigOAuthSmtp o;
        const int64_t maintenant = 13'400'000'000'000;
        if (LireReponseJetonsOAuth(octets, QStringLiteral("200"), QStringLiteral("application/json"), o, maintenant)) {
            (void)o.JetonAcces.EnClair();
            // no refresh token in the answer: the one given stays (none here)
            if (!o.JetonActualisation.FValeurChiffree.isEmpty()) (void)o.JetonActualisation.EnClair();
        }
        return 0;
    }
    try {
        const TDocumentDOM document = TDocumentDOM::Charger(octets);
        const TNoeudDOM racine = document.DocumentElement();
        if (!racine) return 0;
        TypeConfigSmtp config = ParametresSmtpParDefaut().ConfigSmtp;
        TypeInfoExpediteurSmtp info = InfoExpediteurParDefaut();
        LireInfoExpediteurXml(racine, info);
        try {
            LireConfigSmtpXml(racine, config);
        } catch (const std::exception&) {
            // an expiry of another shape: what was read so far
        }
        config.InitialiserValeursChiffrees();
        // implicit TLS is never written with the plain connection
        config.TLSImplicite = config.TLSImplicite && !config.SansChiffrement;
        TDocumentDOM copie = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("ConfigSMTP"));
        EcrireConfigSmtpXml(copie.DocumentElement(), config);
        EcrireInfoExpediteurXml(copie.DocumentElement(), info);
        TypeConfigSmtp relue = ParametresSmtpParDefaut().ConfigSmtp;
        LireConfigSmtpXml(copie.DocumentElement(), relue);
        relue.InitialiserValeursChiffrees();
        // what was written reads back the same
        if (!relue.Equals(config)) __builtin_trap();
    } catch (const std::exception&) {
    }
    return 0;
}
