#include "platform/ThreadName.h"
#include <QThread>
#include <algorithm>
#include <pthread.h>

void SetCurrentThreadName(const QString& AName)
{
    if (QThread* t = QThread::currentThread()) t->setObjectName(AName);
    QByteArray nom = AName.toUtf8();
    // cut on a character boundary: a UTF-8 continuation byte never starts the cut-off part
    int n = std::min<int>(int(nom.size()), 15);
    while (n > 0 && n < nom.size() && (uint8_t(nom[n]) & 0xC0) == 0x80) --n;
    nom.truncate(n);
    pthread_setname_np(pthread_self(), nom.constData());
}

QString CurrentThreadName()
{
    char nom[16] = {};
    if (pthread_getname_np(pthread_self(), nom, sizeof(nom)) != 0) return {};
    return QString::fromUtf8(nom);
}
