<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TCefStreamDownloadHandler</name>
    <message>
        <source>Download failed: %1</source>
        <translation>Error en la descarga: %1</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>Usage: postvane [mailto:ADDRESS]
       postvane --help | --version

Shows the provider&apos;s mail, calendar, contacts and tasks in one window.

  mailto:ADDRESS  opens the mail application&apos;s compose view for the address,
                  in the window already open if there is one
  --help          prints this text
  --version       prints the program&apos;s version

Any other command line is ignored. A start while the program already runs on the same
cache folder brings its window forward instead of opening a second one.
</source>
        <translation>Uso: postvane [mailto:DIRECCIÓN]
     postvane --help | --version

Muestra el correo, el calendario, los contactos y las tareas del proveedor
en una sola ventana.

  mailto:DIRECCIÓN  abre la vista de redacción de la aplicación de correo para esa
                    dirección, en la ventana ya abierta si la hay
  --help            muestra este texto
  --version         muestra la versión del programa

Cualquier otra línea de órdenes se ignora. Si el programa ya se está ejecutando con la
misma carpeta de caché, iniciarlo de nuevo trae su ventana al frente en lugar de abrir
una segunda.
</translation>
    </message>
</context>
<context>
    <name>TDesktopNotifications</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>TFindBar</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Could not open %1</source>
        <translation>No se ha podido abrir %1</translation>
    </message>
    <message>
        <source>%1 wants to use your camera. Allow it?</source>
        <translation>%1 quiere usar la cámara. ¿Lo permites?</translation>
    </message>
    <message>
        <source>%1 wants to use your microphone. Allow it?</source>
        <translation>%1 quiere usar el micrófono. ¿Lo permites?</translation>
    </message>
    <message>
        <source>%1 wants to use your camera and microphone. Allow it?</source>
        <translation>%1 quiere usar la cámara y el micrófono. ¿Lo permites?</translation>
    </message>
    <message>
        <source>%1 wants to share your screen. Allow it?</source>
        <translation>%1 quiere compartir tu pantalla. ¿Lo permites?</translation>
    </message>
    <message>
        <source>%1 wants to share your screen and its sound. Allow it?</source>
        <translation>%1 quiere compartir tu pantalla y su sonido. ¿Lo permites?</translation>
    </message>
    <message>
        <source>Cannot keep the sign-in: %1</source>
        <translation>No se puede conservar el inicio de sesión: %1</translation>
    </message>
    <message>
        <source>Printing failed</source>
        <translation>No se ha podido imprimir</translation>
    </message>
</context>
<context>
    <name>TProxyDialog</name>
    <message>
        <source>The proxy %1 asks for a user name and password.</source>
        <translation>El proxy %1 pide un nombre de usuario y una contraseña.</translation>
    </message>
    <message>
        <source>It says: &quot;%1&quot;</source>
        <translation>Dice: «%1»</translation>
    </message>
    <message>
        <source>Proxy sign-in</source>
        <translation>Inicio de sesión en el proxy</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
</context>
<context>
    <name>TTray</name>
    <message>
        <source>TORVEN Postvane - %1 unread</source>
        <translation>TORVEN Postvane - %1 sin leer</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>TWebEngine</name>
    <message>
        <source>its helper process %1</source>
        <translation>su proceso auxiliar %1</translation>
    </message>
    <message>
        <source>its resources %1</source>
        <translation>sus recursos %1</translation>
    </message>
    <message>
        <source>The browser engine cannot start: %1 not found.</source>
        <translation>El motor del navegador no puede arrancar. No se encuentra: %1.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> ni </translation>
    </message>
</context>
</TS>
