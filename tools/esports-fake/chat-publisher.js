'use strict';
// The server's side of red packets in chat: once a packet is sent, its
// receiver gets the type 5 message; once it is taken, its sender gets the
// type 6 notice. Both go to the players' topics on the chat broker, under the
// server's own broker account (the broker lets that account write only these
// two types). Without a broker configured nothing is published.
//
// Publishes wait in mqtt's queue while the connection is down and go out once
// it is up (QoS 1); each one is recorded as an event "chat-publish".

const fs = require('fs');

const TYPE_PACKET = 5;
const TYPE_TAKEN = 6;
const TAKEN_TEXT = '领取红包';

// The wire message of the chat clients, from `from` to `to`.
function redPacketMessage(packet, type, from, to, seconds) {
  const content = JSON.stringify({
    desc: type === TYPE_PACKET ? String(packet.message || '') : TAKEN_TEXT,
    money: type === TYPE_PACKET ? Math.max(0, packet.payMoney) : 0,
    md5: packet.md5,
  });
  return {
    userName: from.name || '',
    userAvatar: from.avatar || '',
    chatId: String(from.uid),
    fromUid: String(from.uid),
    toUid: String(to.uid),
    sendTime: seconds * 1000,
    type,
    content,
    messageId: 'rp-' + packet.md5 + '-' + type,
  };
}

function attach(ctx, options) {
  if (!options.chatPort) return;
  const mqtt = require('mqtt');
  const password = fs.readFileSync(options.chatPasswordFile, 'utf8').trim();
  const client = mqtt.connect({
    protocol: options.chatCa ? 'mqtts' : 'mqtt',
    host: '127.0.0.1',
    port: options.chatPort,
    ca: options.chatCa ? fs.readFileSync(options.chatCa) : undefined,
    rejectUnauthorized: true,
    clientId: options.chatUser,
    username: options.chatUser,
    password,
    clean: true,
    reconnectPeriod: 500,
  });
  // Refused logins and lost connections are retried; the reason goes to the log only.
  client.on('error', (error) => process.stderr.write('esports fake: chat broker: ' + error.message + '\n'));

  const publish = (message) => {
    client.publish(message.toUid, JSON.stringify(message), { qos: 1 }, (error) => {
      ctx.record('chat-publish', { topic: message.toUid, type: message.type, md5: JSON.parse(message.content).md5,
        ok: !error });
    });
  };
  ctx.publishRedPacket = (event, packet) => {
    const players = ctx.state.players || {};
    const sender = players[packet.fromUid];
    const receiver = players[packet.toUid];
    if (!sender || !receiver) return;
    if (event === 'send') publish(redPacketMessage(packet, TYPE_PACKET, sender, receiver, packet.dateTime));
    if (event === 'take') publish(redPacketMessage(packet, TYPE_TAKEN, receiver, sender, ctx.now()));
  };
  // The control route that tells a stored waiting packet's receiver again:
  // {"md5"}, by default the demo's seeded chat packet (announced once the
  // receiver's session exists at the broker).
  ctx.controlRoutes = ctx.controlRoutes || {};
  ctx.controlRoutes['/redpacket/announce'] = (body) => {
    const packet = (ctx.state.redPackets || {})[body.md5 || ctx.state.demoChatPacket];
    if (!packet || packet.status !== 0) return { ok: false };
    ctx.publishRedPacket('send', packet);
    return { ok: true };
  };
}

module.exports = { attach, redPacketMessage };
