#pragma once
// The identification document of an application, which a server's interlocutor sends in its
// declarations when it announces its application (AttributInformationApplication): name,
// product, kind, platform, country and version numbers, in the binary formatter's form.
#include "application/identite/InformationApplication.h"
#include "communication/MessagesInterlocuteur.h"
#include <QByteArray>

QByteArray EcrireDocumentInformationApplication(IInformationApplication* AInformation);
// The document comes from a peer: anything but the exact form above raises an Exception with a
// French text, a document longer than TailleMaxDocumentApplication included.
RefPtr<IInformationApplication> LireDocumentInformationApplication(const QByteArray& ADocument);
