#pragma once

#include <QQmlParserStatus>

class AppServices;

// A C++ helper that QML creates: it takes its state from the services of the
// engine that creates it as soon as the engine begins it, before its
// properties are set. A test makes one with the plain constructor and calls
// `bind` itself. The helper still declares Q_INTERFACES(QQmlParserStatus).
class ServicesBound : public QQmlParserStatus
{
public:
    // Takes what the helper works with from `services`; once, before any other use.
    virtual void bind(AppServices &services) = 0;

    void classBegin() override;
    void componentComplete() override {}
};
