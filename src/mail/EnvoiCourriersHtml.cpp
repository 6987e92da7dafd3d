/*
 * Turns a queue of HTML mails into one batch and hands it to the send method. The constructor
 * fixes a timestamp and a suffix, which are combined with a mail's rank in the queue to form its
 * Message-ID. EnvoyerTout checks the parameters, the queue's size, the header fields and the send
 * protection in that order, then converts the mails and clears the queue. FMethodeEnvoiEMail
 * doubles as the mark of a used queue: once parameters have been accepted, the queue cannot be
 * sent a second time.
 */
#include "mail/EnvoiCourriersHtml.h"
#include "application/identite/InformationApplication.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/UtilitairesChaines.h"
#include "network/UrlDecomposee.h"
#include <QDateTime>
#include <QRandomGenerator>

VW_RESOURCESTRING(SReentrance, "Erreur interne (réentrance)");
VW_RESOURCESTRING(SParametresEmailIncomplets, "Les paramètres d'envoi des e-mails sont incomplets.");
VW_RESOURCESTRING(SAucunCourrier, "Il n'y a aucun courrier électronique à envoyer.");
VW_RESOURCESTRING(SEnvoiHorsDomaineAnnule,
                  "L'envoi de courriers électroniques à des adresses hors Velloria Works a été annulé.");
VW_RESOURCESTRING(SChampAvecControle,
                  "Le courrier électronique \"%0:s\" n'a pas été envoyé : son champ « %1:s » contient un caractère de "
                  "contrôle (retour à la ligne, tabulation...).");

namespace {

// Code page 20127 with its replacement: every character outside ASCII is "?".
QString EnUsAscii(const QString& ATexte)
{
    QString r = ATexte;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r[i].unicode() < 128) continue;
        // A character beyond the basic plane takes two units: removing the low one first makes the
        // pair a single "?", just as "é" gives one. A lone surrogate is replaced as it stands.
        if (r[i].isHighSurrogate() && i + 1 < r.size() && r[i + 1].isLowSurrogate()) r.remove(i + 1, 1);
        r[i] = u'?';
    }
    return r;
}

RefPtr<IResultat> Erreur(const QString& AMessage)
{
    return RefPtr<IResultat>(NewObject<TErreur>(AMessage));
}

} // namespace

TEnvoiCourriersHtml::TEnvoiCourriersHtml(const QString& ANomGeneriqueProduit, const QString& ANomProduitEtVersion,
                                         bool AInhiberCopieCourrier)
    : FPartieVariable(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"))),
      FNomMailer(ANomProduitEtVersion.isEmpty() ? ANomGeneriqueProduit : ANomProduitEtVersion),
      FInhiberCopieCourrier(AInhiberCopieCourrier)
{
    QString produit = ANomGeneriqueProduit;
    // A Message-ID cannot hold a bare space. Spaces are replaced one for one, so two in a row give
    // "__".
    produit.replace(u' ', u'_');
    const quint64 aleatoire = QRandomGenerator::system()->generate64();
    FSuffixeMessageId = u'.' + produit + u'.' + QString::number(aleatoire, 36) + u'@' + EnUsAscii(GetNomDNSCompletMachine());
}

std::unique_ptr<TEnvoiCourriersHtml> TEnvoiCourriersHtml::CreateStd(IInformationApplication* AInformationApplication,
                                                                    bool AInhiberCopieCourrier)
{
    return std::make_unique<TEnvoiCourriersHtml>(AInformationApplication->GetNomProduit(),
                                                 AInformationApplication->GetNomAvecVersion(4, 0), AInhiberCopieCourrier);
}

TEnvoiCourriersHtml::~TEnvoiCourriersHtml() = default;

void TEnvoiCourriersHtml::Preparer(TCourrierHtml& ACourrier, const QString& APartieVariable) const
{
    ACourrier.SetNomMailer(FNomMailer);
    ACourrier.SetIdentifiant(APartieVariable + FSuffixeMessageId);
}

RefPtr<IResultat> TEnvoiCourriersHtml::EnvoyerTout(const TypeParametresEmail& AParametres, bool APourTest, TCustomTraceur* ATraceur,
                                                   bool APrioritaire, ICallbackEMail* ACallback)
{
    if (FMethodeEnvoiEMail) throw Exception(LoadResString(SReentrance));
    try {
        // This runs before the method is stored, so after this error, or an exception turned into
        // one, the same queue can be sent again with complete parameters.
        if (AParametres.ParametresIncomplets()) return Erreur(LoadResString(SParametresEmailIncomplets));
    } catch (const std::exception& e) {
        return Erreur(TexteException(e));
    }
    FMethodeEnvoiEMail = AParametres.MethodeEnvoiEMail;
    const RefPtr<IConvertisseurEMail> convertisseur = AParametres.ConvertisseurEMail;
    const RefPtr<IProtectionEnvoi> protection = AParametres.ProtectionEnvoi;
    if (FCourriers.Count() == 0 && !APourTest) return Erreur(LoadResString(SAucunCourrier));
    // a line break in a header would add headers (a Bcc) or body text: nothing goes out
    for (const auto& courrier : FCourriers) {
        const QString champ = courrier->ChampAvecCaractereDeControle();
        if (!champ.isEmpty()) {
            QString objet = courrier->Objet();
            // CR and LF each become a space, which keeps the error message on one line: "A\r\nB"
            // is shown as "A  B".
            objet.replace(u'\r', u' ').replace(u'\n', u' ');
            return Erreur(Format(LoadResString(SChampAvecControle), {objet, champ}));
        }
    }
    if (protection) {
        bool accepte = false;
        // The protection gets a bare pointer to this queue's list. It is taken back on both exits,
        // because the protection is shared and may outlive the queue.
        protection->SetCourriers(&FCourriers);
        try {
            accepte = protection->Verifier();
        } catch (...) {
            protection->SetCourriers(nullptr);
            throw;
        }
        protection->SetCourriers(nullptr);
        if (!accepte) return Erreur(LoadResString(SEnvoiHorsDomaineAnnule));
    }
    TypeCourriersSmtp courriers;
    convertisseur->Convertir(courriers, FCourriers, FMethodeEnvoiEMail->GetExpediteur(), FInhiberCopieCourrier);
    // The method works on the converted records, so the mails can go now. Until this point a
    // refusal or an exception leaves them in the queue; a failed sending does not bring them back.
    FCourriers.Clear();
    if (FProgression) FProgression->SetValeurMax(int32_t(courriers.size()) - 1);
    FMethodeEnvoiEMail->SetProgression(FProgression.Get());
    FMethodeEnvoiEMail->SetTraceur(ATraceur);
    return FMethodeEnvoiEMail->Envoyer(courriers, ACallback, APrioritaire);
}
