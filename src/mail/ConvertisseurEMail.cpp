/*
 * Turns the queued HTML mails into SMTP records, in queue order and appended after those already
 * in the list. The account is read once and one date taken before the loop, so the whole batch
 * shares both.
 */
#include "mail/ConvertisseurEMail.h"
#include "mail/CourrierHtml.h"

TConvertisseurEMail::TConvertisseurEMail(const TypeParametresSmtp& AParametres) : inherited(true), FParametres(AParametres.Dupliquer())
{
}

void TConvertisseurEMail::Convertir(TypeCourriersSmtp& ACourriers, TListeCourriersHtml& ACourriersHtml,
                                    const TypeNomEtAdresseEMail&, bool)
{
    // no method of the program imposes a sender: the account is used as it stands
    const TypeInfoExpediteurSmtp compte = FParametres.GetInfoExpediteur();
    const QString date = TCourrierHtml::GetDateRfc822();
    ACourriers.reserve(ACourriers.size() + size_t(ACourriersHtml.Count()));
    for (const auto& courrier : ACourriersHtml) {
        // The date must be stored before EntetesEtContenu runs, since the Date line is written
        // from it.
        courrier->Finaliser(date);
        ACourriers.push_back(TypeCourrierSmtp::Create(courrier->Identifiant(), compte.NomEtAdresse, courrier->Destinataires(),
                                                      courrier->Objet(), courrier->AvecAttachement(),
                                                      courrier->EntetesEtContenu(compte), QString()));
        // Comes last: the record above still reads the recipients, subject and text.
        courrier->Vider();
    }
}

RefPtr<IConvertisseurEMail> TInstanciateurConvertisseurStandard::Instancier(const TypeParametresSmtp& AParametres)
{
    return RefPtr<IConvertisseurEMail>(NewObject<TConvertisseurEMail>(AParametres));
}
