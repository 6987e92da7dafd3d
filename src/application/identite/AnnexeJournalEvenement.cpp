#include "application/identite/AnnexeJournalEvenement.h"
#include "core/ResourceString.h"
#include "serialisation/xml/XMLUtils.h"

VW_RESOURCESTRING(SLibelleJournalEvenements, "le journal d'évènements");
VW_RESOURCESTRING(SNomFichierJournalEvenements, "JournalEvenements");

QString TPieceJointeJournalEvenement::GetLibelle()
{
    return LoadResString(SLibelleJournalEvenements);
}

QString TPieceJointeJournalEvenement::GetNomFichier()
{
    return LoadResString(SNomFichierJournalEvenements) + QStringLiteral(".xml");
}

bool TPieceJointeJournalEvenement::EcrireDansFlux(TStream* AFlux)
{
    try {
        const TDocumentDOM document = FSourceJournal->GetJournal({}, -1);
        if (document.EstNil()) return false;
        TXMLUtils::SauverDocument(document, *AFlux, true);
        return true;
    } catch (...) {
        return false;
    }
}
