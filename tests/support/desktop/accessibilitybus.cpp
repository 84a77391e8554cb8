// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibilitybus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QUuid>

#include <signal.h>

namespace {

// Runs an accessibility bus through its launcher and questions the programs on it over D-Bus.
// Starting it takes three steps: run the launcher, poll the session bus until it gives the new
// bus's address, then call the registry so that it is up before a client connects. TAtspiClient
// opens its own connection to such an address and names an object by its service and path. Its
// queries block, and a failed call comes back as an empty or false result, not as an error. The
// tree searches are built from the single-object queries, so their cost grows with the number of
// objects visited.
constexpr int CallTimeoutMs = 5000;
const QString Registry = QStringLiteral("org.a11y.atspi.Registry");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");

// Carries no arguments yet; the caller appends those that the Properties method takes. It has to
// be sent on the session bus, where the launcher answers, not on the accessibility bus.
QDBusMessage StatusCall(const QString &Method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                          QStringLiteral("org.freedesktop.DBus.Properties"), Method);
}

QString LauncherPath()
{
    // The first executable candidate wins. A missing file counts as not executable, and the empty
    // result is what makes Start give up before launching anything.
    for (const char *Path : {"/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"})
        if (QFileInfo(QLatin1String(Path)).isExecutable())
            return QLatin1String(Path);
    return QString();
}

// A list of (service, path) pairs, D-Bus's a(so): how AT-SPI names objects.
QList<TAtspiNode> NodeList(const QVariant &Value)
{
    QList<TAtspiNode> Nodes;
    // Must stay const: on a non-const QDBusArgument, beginStructure and endStructure pick the
    // overloads that write, not those that read.
    const QDBusArgument Argument = Value.value<QDBusArgument>();
    Argument.beginArray();
    while (!Argument.atEnd()) {
        QString Service;
        QDBusObjectPath Path;
        Argument.beginStructure();
        Argument >> Service >> Path;
        Argument.endStructure();
        Nodes.push_back({Service, Path.path()});
    }
    Argument.endArray();
    return Nodes;
}

} // namespace

TAccessibilityBus::~TAccessibilityBus() { Stop(); }

// On false, FError says which step failed. A failure after the launch leaves the launcher running
// until Stop or the destructor ends it.
bool TAccessibilityBus::Start()
{
    const QString Launcher = LauncherPath();
    if (Launcher.isEmpty()) {
        FError = QStringLiteral("accessibility bus: at-spi-bus-launcher is not installed (at-spi2-core)");
        return false;
    }
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.remove(QStringLiteral("DISPLAY")); // the bus is found over the session bus, not on a display
    // IsEnabled and ScreenReaderEnabled are the desktop's settings: kept in the launcher's memory, they never
    // reach the machine's own.
    Env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    FLauncher.setProcessEnvironment(Env);
    FLauncher.setStandardErrorFile(QProcess::nullDevice());
    FLauncher.start(Launcher, {QStringLiteral("--launch-immediately")});
    if (!FLauncher.waitForStarted(CallTimeoutMs)) {
        FError = QStringLiteral("accessibility bus: cannot run ") + Launcher;
        return false;
    }
    // A started process has not necessarily claimed its bus name yet, so error replies are retried
    // every 50 ms. The deadline is checked only between calls: one begun at 9 s may still block
    // for its own 5 s.
    const QDeadlineTimer Deadline(10000);
    while (FAddress.isEmpty() && !Deadline.hasExpired()) {
        const QDBusReply<QString> Reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, CallTimeoutMs);
        if (Reply.isValid())
            FAddress = Reply.value();
        else
            QThread::msleep(50);
    }
    if (FAddress.isEmpty()) {
        FError = QStringLiteral("accessibility bus: the launcher gave no address");
        return false;
    }
    // The registry comes with the first question to it.
    const QString Name = QUuid::createUuid().toString();
    bool Answered = false;
    {
        // Lives in a block of its own because disconnectFromBus only drops the name: the
        // connection closes once the last QDBusConnection object that refers to it is gone.
        const QDBusConnection Bus = QDBusConnection::connectToBus(FAddress, Name);
        // Only the kind of reply counts, so a registry with no applications yet passes. The longer
        // timeout leaves room for the registry to be started by this call.
        Answered = Bus.call(QDBusMessage::createMethodCall(Registry, RootPath, AccessibleInterface,
                                                           QStringLiteral("GetChildren")),
                            QDBus::Block, 20000)
                       .type() == QDBusMessage::ReplyMessage;
    }
    QDBusConnection::disconnectFromBus(Name);
    if (!Answered)
        FError = QStringLiteral("accessibility bus: no registry on ") + FAddress;
    return Answered;
}

// The order matters: the registry's process id can be asked only while the bus runs, so the
// launcher is ended after the question and the registry last.
void TAccessibilityBus::Stop()
{
    if (FLauncher.state() == QProcess::NotRunning)
        return;
    // The registry outlives its bus: it is ended by its process id, asked of the bus while it is there.
    qint64 RegistryPid = 0;
    {
        const QString Name = QUuid::createUuid().toString();
        QDBusConnection Bus = QDBusConnection::connectToBus(FAddress, Name);
        const QDBusReply<uint> Reply =
            Bus.call(QDBusMessage::createMethodCall(
                         QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                         QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"))
                         << Registry,
                     QDBus::Block, CallTimeoutMs);
        if (Reply.isValid())
            RegistryPid = Reply.value();
        // Lets go of the connection while Name is still in scope, so that the disconnect below
        // really closes it.
        Bus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(Name);
    }
    // Asks politely first; a launcher still running after 5 s is killed.
    FLauncher.terminate();
    if (!FLauncher.waitForFinished(5000)) {
        FLauncher.kill();
        FLauncher.waitForFinished(5000);
    }
    // Zero means the bus gave no process id. It must not reach kill, which would take 0 as this
    // process's whole group.
    if (RegistryPid > 0)
        ::kill(static_cast<pid_t>(RegistryPid), SIGTERM);
    // Start polls only while the address is empty, so a leftover one would make the next start
    // skip the wait and use a dead bus.
    FAddress.clear();
}

bool TAccessibilityBus::SetEnabled(bool On) const
{
    QDBusMessage Call = StatusCall(QStringLiteral("Set"));
    // Set expects a D-Bus variant as its third argument; without the QDBusVariant wrapper the
    // value would go out as a plain boolean.
    Call << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled") << QVariant::fromValue(QDBusVariant(On));
    return QDBusConnection::sessionBus().call(Call, QDBus::Block, CallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

// QDBusConnection has no default constructor, hence the unconnected placeholder until the body
// runs. The unique name keeps two clients from sharing one connection, which connectToBus would
// hand out again for a name already in use.
TAtspiClient::TAtspiClient(const QString &Address)
    : FBus(QString()), FConnectionName(QStringLiteral("atspi-client-") + QUuid::createUuid().toString())
{
    FBus = QDBusConnection::connectToBus(Address, FConnectionName);
}

TAtspiClient::~TAtspiClient()
{
    FBus = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(FConnectionName);
}

QList<TAtspiNode> TAtspiClient::Applications() const { return Children({Registry, RootPath}); }

// Asks the bus which process owns each application's service. An application that has left since
// the listing gives an invalid reply and is passed over.
std::optional<TAtspiNode> TAtspiClient::ApplicationOf(qint64 Pid) const
{
    for (const TAtspiNode &Application : Applications()) {
        const QDBusReply<uint> Reply =
            FBus.call(QDBusMessage::createMethodCall(
                          QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                          QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"))
                          << Application.Service,
                      QDBus::Block, CallTimeoutMs);
        if (Reply.isValid() && Reply.value() == Pid)
            return Application;
    }
    return std::nullopt;
}

// A failed call and an object without children look the same to the caller: an empty list.
QList<TAtspiNode> TAtspiClient::Children(const TAtspiNode &Node) const
{
    const QDBusMessage Reply = FBus.call(
        QDBusMessage::createMethodCall(Node.Service, Node.Path, AccessibleInterface, QStringLiteral("GetChildren")),
        QDBus::Block, CallTimeoutMs);
    if (Reply.type() != QDBusMessage::ReplyMessage || Reply.arguments().isEmpty())
        return {};
    return NodeList(Reply.arguments().constFirst());
}

QString TAtspiClient::RoleName(const TAtspiNode &Node) const
{
    const QDBusReply<QString> Reply = FBus.call(
        QDBusMessage::createMethodCall(Node.Service, Node.Path, AccessibleInterface, QStringLiteral("GetRoleName")),
        QDBus::Block, CallTimeoutMs);
    return Reply.isValid() ? Reply.value() : QString();
}

QString TAtspiClient::Name(const TAtspiNode &Node) const
{
    QDBusMessage Call = QDBusMessage::createMethodCall(
        Node.Service, Node.Path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    Call << AccessibleInterface << QStringLiteral("Name");
    const QDBusReply<QDBusVariant> Reply = FBus.call(Call, QDBus::Block, CallTimeoutMs);
    return Reply.isValid() ? Reply.value().variant().toString() : QString();
}

// The states arrive as two 32-bit words, low word first, so State must lie in 0 to 63. State 37,
// for example, is bit 5 of word 1.
bool TAtspiClient::HasState(const TAtspiNode &Node, int State) const
{
    const QDBusReply<QList<uint>> Reply = FBus.call(
        QDBusMessage::createMethodCall(Node.Service, Node.Path, AccessibleInterface, QStringLiteral("GetState")),
        QDBus::Block, CallTimeoutMs);
    if (!Reply.isValid() || Reply.value().size() != 2)
        return false;
    return (Reply.value().at(State / 32) >> (State % 32)) & 1U;
}

// A name that cannot be read is kept as an empty string, so a position in the list remains the
// index that DoAction takes. If the count itself fails, the list is empty.
QStringList TAtspiClient::ActionNames(const TAtspiNode &Node) const
{
    const QString Action = QStringLiteral("org.a11y.atspi.Action");
    QDBusMessage Count = QDBusMessage::createMethodCall(
        Node.Service, Node.Path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    Count << Action << QStringLiteral("NActions");
    const QDBusReply<QDBusVariant> Reply = FBus.call(Count, QDBus::Block, CallTimeoutMs);
    QStringList Names;
    for (int Index = 0; Reply.isValid() && Index < Reply.value().variant().toInt(); ++Index) {
        const QDBusReply<QString> Name = FBus.call(
            QDBusMessage::createMethodCall(Node.Service, Node.Path, Action, QStringLiteral("GetName")) << Index,
            QDBus::Block, CallTimeoutMs);
        Names << (Name.isValid() ? Name.value() : QString());
    }
    return Names;
}

// True needs both a reply and the application's own word that the action was done.
bool TAtspiClient::DoAction(const TAtspiNode &Node, int Index) const
{
    const QDBusReply<bool> Reply =
        FBus.call(QDBusMessage::createMethodCall(Node.Service, Node.Path, QStringLiteral("org.a11y.atspi.Action"),
                                                 QStringLiteral("DoAction"))
                      << Index,
                  QDBus::Block, CallTimeoutMs);
    return Reply.isValid() && Reply.value();
}

// Depth first, a parent before its children, From included. MaxDepth 0 looks at From alone, 2
// reaches its grandchildren. A null Name matches any name, while an empty but non-null one matches
// only objects whose name reads as empty.
QList<TAtspiNode> TAtspiClient::FindAll(const TAtspiNode &From, const QString &Role, const QString &Name,
                                        int MaxDepth) const
{
    QList<TAtspiNode> Found;
    // The role is compared first, which spares the second call for objects of other roles. The
    // parameter hides the method of the same name, hence this->.
    if (RoleName(From) == Role && (Name.isNull() || this->Name(From) == Name))
        Found.push_back(From);
    if (MaxDepth > 0)
        for (const TAtspiNode &Child : Children(From))
            Found += FindAll(Child, Role, Name, MaxDepth - 1);
    return Found;
}

// Passes a null name, so unnamed objects are found too and appear as empty strings, in FindAll's
// order.
QStringList TAtspiClient::NamesOf(const TAtspiNode &From, const QString &Role, int MaxDepth) const
{
    QStringList Names;
    for (const TAtspiNode &Node : FindAll(From, Role, QString(), MaxDepth))
        Names << Name(Node);
    return Names;
}
