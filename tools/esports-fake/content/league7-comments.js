// Comments on the winter league (g1) for its comment bar and comment page:
// a discussion with likes, a reply and one comment by the demo player
// (10006), who may delete it. Seeded after the guessing seed, which opens
// the comment list.
module.exports = (state, ctx) => {
  if (!Array.isArray(state.comments)) return;
  const now = Math.floor(ctx.now());
  const say = (uid, content, likes, ago, replyToId) => {
    const seq = state.comments.length + 1;
    const id = `comment-${seq}`;
    state.comments.push({ id, seq, uid, topic: { gameId: 'g1' }, content, likes, createTime: now - ago,
      replyToId: replyToId || null, likedBy: [], type: 0 });
    return id;
  };
  const opener = say(71001, '冬季赛的赛程终于出来了，小组赛就有强强对话', 42, 7200);
  say(71002, '青岚今年换了中单，值得期待', 27, 5400);
  say(71004, '同意，A组真的是死亡之组', 8, 3600, opener);
  say(71005, '决赛门票什么时候开售？', 3, 2400);
  say(10006, '我们战队全员到场加油！', 5, 1200);
  say(71006, '每场都有直播就好了', 0, 600);
  state.commentSeq = state.comments.length;
};
