#include "servers/InformationApplicationPair.h"
#include "communication/Interlocuteur.h"

RefPtr<IInformationApplication> TLectureInformationApplicationPair::LireInformationApplication(IInterlocuteur* AInterlocuteur)
{
    const auto* i = dynamic_cast<const TInterlocuteur*>(AInterlocuteur);
    if (!i || !(AInterlocuteur->GetAttributs() & AttributInformationApplication)) return {};
    const QByteArray document = i->GetDocumentApplication();
    if (document.isEmpty()) return {};
    return LireDocumentInformationApplication(document);
}
