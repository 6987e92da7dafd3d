#pragma once
// The reading, on the console's side, of the application a connected server announced: a
// remote server's compatibility is judged on it.
#include "servers/DocumentInformationApplication.h"
#include "servers/InterfacesConsoleServeurs.h"

// The reading the console registers at start-up: nil when the interlocutor announced no
// application (no attribute bit, no document); raises as LireDocumentInformationApplication.
class TLectureInformationApplicationPair : public TAvecInterfaces<TObjetInterfacable, ILectureInformationApplicationPair>
{
    VW_CLASS(TLectureInformationApplicationPair, TObjetInterfacable)
public:
    TLectureInformationApplicationPair() : inherited(true) {}
    RefPtr<IInformationApplication> LireInformationApplication(IInterlocuteur* AInterlocuteur) override;
};
