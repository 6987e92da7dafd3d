#pragma once
// What the event journal offers the screens: its events, written to and read from XML by
// their class name, and its sources of pages as XML documents.
#include "serialisation/formateurs/FSSerialisationXml.h"
#include <QStringList>

struct IEvenementJournal : virtual IFSSerialisableXml
{
    VW_INTERFACE(IEvenementJournal, "{F31F45F0-DE67-4F49-BD61-6D4B84B04619}")
    virtual QString GetTexte() = 0;
};

struct ISourceJournalEvenements : virtual IInterface
{
    VW_INTERFACE(ISourceJournalEvenements, "{DFF49C21-9B87-4347-9238-F965F93028EA}")
    // One page (AIndiceJournal -1: every entry); a nil document when there is none.
    virtual TDocumentDOM GetJournal(const QStringList& ACategories, int32_t AIndiceJournal) = 0;
    virtual TDocumentDOM GetExtractionJournal() = 0;
};
