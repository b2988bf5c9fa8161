'use strict';
// Sign-in, the account and profile query, and the app-wide helpers.

// What only the player himself reads (the viewer of the `user` query with his
// own token): in every other profile and in every list they are null.
const PRIVATE_FIELDS = ['token', 'email', 'telephone', 'zk', 'birthday', 'AIDCard', 'BIDCard', 'IDNumber',
  'realName', 'stuCard', 'openid', 'longitude', 'latitude'];

// The activities the server runs: 1, the guess home's first visit.
const ACTIVITY_TYPES = [1];

const { acceptableName, acceptableAvatar } = require('../nickname');
const purse = require('../purse');

module.exports = (ctx) => {
  const players = () => ctx.state.players;
  const playerView = (player) => player;
  // The name and face come from the community server's session answer, never
  // from the sign-in's own arguments; one that breaks the rules is not taken.
  const ensurePlayer = (uid, name, avatar) => {
    const nameOk = acceptableName(name);
    if (!players()[uid]) ctx.state.seedPlayer(uid, nameOk ? name : '玩家' + uid);
    const player = players()[uid];
    if (nameOk) player.name = name;
    if (acceptableAvatar(avatar)) player.avatar = avatar;
    return player;
  };
  const ownerOnly = (field) => (player, args, context) =>
    (context.viewerUid !== undefined && context.viewerUid === player.uid ? player[field] : null);

  const userFields = {};
  for (const field of PRIVATE_FIELDS) userFields[field] = ownerOnly(field);
  // Others see where a player is to about a kilometre (two decimals).
  userFields.location = (player, args, context) => {
    if (!Array.isArray(player.location)) return null;
    if (context.viewerUid !== undefined && context.viewerUid === player.uid) return player.location;
    return player.location.map(ctx.shownDegree);
  };
  userFields.team = (player) => (ctx.state.teams || []).find((team) => team.id === (player.teamIds || [])[0]) || null;
  userFields.teams = (player) => (ctx.state.teams || []).filter((team) => (player.teamIds || []).includes(team.id));
  userFields.city = (player) => (ctx.state.cities || []).find((city) => city.id === player.cityId) || null;
  userFields.university = (player) =>
    (ctx.state.universities || []).find((university) => university.id === player.universityId) || null;

  const distance = (place, x, y) => Math.hypot(place.longitude - x, place.latitude - y);
  // A bar's position: its `location` pair (latitude, longitude) when whole,
  // else its own fields.
  const barPosition = (place) => (Array.isArray(place.location) && place.location.length >= 2
    ? { latitude: Number(place.location[0]) || 0, longitude: Number(place.location[1]) || 0 }
    : { latitude: Number(place.latitude) || 0, longitude: Number(place.longitude) || 0 });
  // Great-circle metres on a sphere of the earth's mean radius.
  const metresBetween = (a, b) => {
    const rad = Math.PI / 180;
    const dLat = (b.latitude - a.latitude) * rad;
    const dLon = (b.longitude - a.longitude) * rad;
    const h = Math.sin(dLat / 2) ** 2 + Math.cos(a.latitude * rad) * Math.cos(b.latitude * rad) * Math.sin(dLon / 2) ** 2;
    return 2 * 6371000 * Math.asin(Math.min(1, Math.sqrt(h)));
  };

  return {
    Query: {
      fakeNow: () => ctx.now(),
      user: (root, args, context) => {
        const viewer = ctx.requireUser(args.token);
        context.viewerUid = viewer;
        const uid = args.uid === undefined || args.uid === null ? viewer : args.uid;
        const player = players()[uid];
        return player ? playerView(player) : null;
      },
      configures: () => ctx.state.configures,
      appMenuItems: () => ctx.state.menuTiles.map((tile) => ({
        name: tile.name, url: tile.url, image: { url: ctx.picture(tile.image), size: 2048, width: 96, height: 96 },
      })),
      places: (root, args) => {
        const all = ctx.state.places || [];
        if (args.X !== undefined || args.Y !== undefined) {
          const x = args.X || 0;
          const y = args.Y || 0;
          return all.filter((place) => !place.isInternetBar)
            .sort((a, b) => distance(a, x, y) - distance(b, x, y));
        }
        let list = all.filter((place) => (args.isInternetBar === undefined ? true : !!place.isInternetBar === args.isInternetBar));
        if (args.city) list = list.filter((place) => place.cityId === args.city);
        // Bars nearest the sent position first (the position itself is not
        // recorded); equal distances keep the seed order.
        if (typeof args.latitude === 'number' && typeof args.longitude === 'number') {
          const from = { latitude: args.latitude, longitude: args.longitude };
          list = list.map((place, index) => ({ place, index, metres: metresBetween(from, barPosition(place)) }))
            .sort((a, b) => a.metres - b.metres || a.index - b.index)
            .map((entry) => entry.place);
        }
        const offset = Math.max(0, args.offset || 0);
        const limit = args.limit === undefined || args.limit === null ? list.length : Math.max(0, args.limit);
        return list.slice(offset, offset + limit);
      },
    },
    Mutation: {
      fakeNoop: () => 0,
      // Trusted only when the community server confirms the session; the
      // reply carries a token this server signed. The name and avatar the
      // request carries are the app's copy and are not taken.
      userLogin: async (root, args) => {
        const session = await ctx.confirmSession(args.sid);
        const uid = session === null ? null : session.uid;
        if (uid === null) {
          ctx.record('signin-refused', { sid: args.sid ? 'given' : 'none' });
          return { status: 1, msg: '登录已过期，请重新登录', earning: 0, account: 0, token: null };
        }
        const player = ensurePlayer(uid, session.userName, session.photoUrl);
        player.latestLoginTime = ctx.now();
        player.longitude = String(args.longitude);
        player.latitude = String(args.latitude);
        ctx.state.signedIn[uid] = true;
        ctx.record('signin', { uid, latitude: args.latitude, longitude: args.longitude });
        return { status: 0, msg: '登录成功', earning: player.earning, account: player.account, token: ctx.issueToken(uid) };
      },
      attendActivity: (root, args) => {
        const uid = ctx.requireUser(args.token);
        // Only the activities the server runs: another type would pay again
        // and keep one more key for every number a client sends.
        if (!ACTIVITY_TYPES.includes(args.type)) return { status: -8005, msg: '活动不存在' };
        const key = uid + '/' + args.type;
        if (ctx.state.activities[key]) return { status: -8005, msg: '已参加过活动' };
        ctx.state.activities[key] = true;
        purse.change(ctx.state, uid, { soulGold: 100 }, { type: purse.LINE.REWARD, desc: '首次访问奖励' }, ctx.now());
        ctx.record('activity', { uid, type: args.type });
        return { status: 0, msg: '首次访问奖励100魂币' };
      },
      liveUrl: (root, args) => {
        const url = ctx.state.liveUrls[args.url];
        return url ? { status: 0, msg: 'ok', url } : { status: 1, msg: '未找到直播地址', url: null };
      },
    },
    User: userFields,
  };
};
