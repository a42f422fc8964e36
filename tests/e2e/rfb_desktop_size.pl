#!/usr/bin/perl
# Asks a VNC server (on its Unix socket, no authentication) for a screen
# layout: an RFB client's SetDesktopSize message (RFC 6143 and the
# ExtendedDesktopSize extension), which TigerVNC's Xvnc turns into one RandR
# output for each screen.
#
# usage: rfb_desktop_size.pl SOCKET WIDTH HEIGHT X,Y,WxH ...
use strict;
use warnings;
use IO::Socket::UNIX;

my ($path, $width, $height, @screens) = @ARGV;
die "usage: $0 SOCKET WIDTH HEIGHT X,Y,WxH ...\n" unless @screens;
my $server = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Peer => $path)
    or die "cannot connect to $path: $!\n";

sub receive {
    my ($count) = @_;
    my $bytes = '';
    while (length($bytes) < $count) {
        my $got = sysread($server, $bytes, $count - length($bytes), length($bytes));
        die "the server closed the connection\n" unless $got;
    }
    return $bytes;
}

receive(12);                             # the server's protocol version
syswrite($server, "RFB 003.008\n");
my @security = unpack('C*', receive(unpack('C', receive(1))));
die "the server asks for authentication\n" unless grep { $_ == 1 } @security;
syswrite($server, pack('C', 1));         # security type None
die "the server refused the connection\n" if unpack('N', receive(4));
syswrite($server, pack('C', 1));         # shared
receive(20);                             # size, pixel format
receive(unpack('N', receive(4)));        # the desktop's name
# SetEncodings: raw, and the pseudo-encoding that says we know the extension.
syswrite($server, pack('CCnNl>', 2, 0, 2, 0, -308));
my $message = pack('CCnnCC', 251, 0, $width, $height, scalar(@screens), 0);
my $id = 1;
for my $screen (@screens) {
    my ($x, $y, $w, $h) = split /[,x]/, $screen;
    $message .= pack('NnnnnN', $id++, $x, $y, $w, $h, 0);
}
syswrite($server, $message);
# The answer (a framebuffer update naming the new layout) is not needed:
# the caller waits for the outputs themselves.
sleep 1;
close($server);
