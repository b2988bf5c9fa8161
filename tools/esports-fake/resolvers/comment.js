// Comments on a bet, a league or an amateur match. Posting needs a valid
// token and exactly one topic that exists; only the author deletes a
// comment; a player likes and reports a comment once. What one player keeps
// is bounded: a comment as long as the app's comment box takes, so many of
// them under one topic, and a deleted comment's reports go with it.

const commentTopicKeys = ['betId', 'gameId', 'unprofessionalGameId'];
// UTF-16 units, as the app's comment box counts them.
const COMMENT_MAX_UNITS = 140;
// Comments one player keeps under one topic (deleting one makes room).
const COMMENTS_PER_TOPIC = 50;
// A report's description, in UTF-16 units (the app sends none).
const REPORT_DESCRIPTION_MAX_UNITS = 200;

// Whether the topic a comment names is one of the seeded bets, leagues or
// amateur matches.
function commentTopicExists(state, key, id) {
  const lists = { betId: state.bets, gameId: state.leagues, unprofessionalGameId: state.amateurGames };
  return (Array.isArray(lists[key]) ? lists[key] : []).some((topic) => String(topic.id) === id);
}

function commentUidOf(ctx, token) {
  const who = ctx.requireUser(token);
  return Number(who && typeof who === 'object' ? who.uid : who);
}

function commentPlayer(state, uid) {
  return (state.players || {})[Number(uid)] || null;
}

module.exports = (ctx) => ({
  Query: {
    comments: (_, args) => {
      const given = commentTopicKeys.filter((key) => args[key] !== undefined);
      if (given.length !== 1) return [];
      const key = given[0];
      const list = ctx.state.comments.filter((c) => c.topic[key] === args[key]);
      // Newest first; within one second the later post first.
      const newer = (a, b) => b.createTime - a.createTime || b.seq - a.seq;
      if (args.sortType === 1) list.sort((a, b) => b.likes - a.likes || newer(a, b));
      else list.sort(newer);
      const from = Math.max(0, args.offset || 0);
      return list.slice(from, from + Math.max(0, args.limit ?? list.length));
    },
  },

  Mutation: {
    comment: (_, args) => {
      const uid = commentUidOf(ctx, args.token);
      const given = commentTopicKeys.filter((key) => args[key] !== undefined);
      if (given.length !== 1) return { status: 1, msg: '缺少评论对象' };
      const key = given[0];
      if (!commentTopicExists(ctx.state, key, args[key])) return { status: 1, msg: '评论对象不存在' };
      // JavaScript's trim knows tabs, line breaks and full-width spaces.
      if (typeof args.content !== 'string' || !args.content.trim()) return { status: 1, msg: '评论内容不能为空' };
      if (args.content.length > COMMENT_MAX_UNITS) {
        return { status: 1, msg: `评论内容不能超过${COMMENT_MAX_UNITS}个字符` };
      }
      const kept = ctx.state.comments.filter((c) => c.uid === uid && c.topic[key] === args[key]).length;
      if (kept >= COMMENTS_PER_TOPIC) return { status: 1, msg: `你在这里的评论已达${COMMENTS_PER_TOPIC}条上限` };
      let replyToUid = null;
      if (args.replyToId) {
        const answered = ctx.state.comments.find((c) => c.id === args.replyToId);
        if (!answered) return { status: 1, msg: '回复的评论不存在' };
        replyToUid = answered.uid;
      }
      ctx.state.commentSeq += 1;
      ctx.state.comments.push({
        id: `comment-${ctx.state.commentSeq}`,
        seq: ctx.state.commentSeq,
        uid,
        topic: { [key]: args[key] },
        content: args.content,
        likes: 0,
        createTime: Math.floor(ctx.now()),
        replyToId: args.replyToId || null,
        replyToUid,
        likedBy: [],
        type: 0,
      });
      return { status: 0, msg: '评论成功' };
    },
    delComment: (_, args) => {
      const uid = commentUidOf(ctx, args.token);
      const index = ctx.state.comments.findIndex((c) => c.id === args.id);
      if (index < 0) return { status: 1, msg: '评论不存在' };
      if (ctx.state.comments[index].uid !== uid) return { status: 1, msg: '只能删除自己的评论' };
      ctx.state.comments.splice(index, 1);
      ctx.state.commentReports = ctx.state.commentReports.filter((r) => r.id !== args.id);
      return { status: 0, msg: '删除成功' };
    },
    addLikes: (_, args) => {
      const uid = commentUidOf(ctx, args.token);
      const comment = ctx.state.comments.find((c) => c.id === args.id);
      if (!comment) return { status: 1, msg: '评论不存在' };
      if (comment.likedBy.includes(uid)) return { status: 1, msg: '已经赞过了' };
      comment.likedBy.push(uid);
      comment.likes += 1;
      return { status: 0, msg: '点赞成功' };
    },
    reportComment: (_, args) => {
      const uid = commentUidOf(ctx, args.token);
      if (!ctx.state.comments.some((c) => c.id === args.id)) return { status: 1, msg: '评论不存在' };
      if (ctx.state.commentReports.some((r) => r.uid === uid && r.id === args.id)) return { status: 1, msg: '已经举报过了' };
      if (typeof args.description === 'string' && args.description.length > REPORT_DESCRIPTION_MAX_UNITS) {
        return { status: 1, msg: `举报说明不能超过${REPORT_DESCRIPTION_MAX_UNITS}个字符` };
      }
      ctx.state.commentReports.push({ uid, id: args.id, type: args.type, description: args.description });
      return { status: 0, msg: '举报成功' };
    },
  },

  Comment: {
    user: (c) => commentPlayer(ctx.state, c.uid),
    replyToUid: (c) => c.replyToUid ?? (c.replyToId ? ctx.state.comments.find((a) => a.id === c.replyToId)?.uid : null),
    replyToUser: (c) => {
      const answered = c.replyToId ? ctx.state.comments.find((a) => a.id === c.replyToId) : null;
      return answered ? commentPlayer(ctx.state, answered.uid) : null;
    },
    replyToComment: (c) => (c.replyToId ? ctx.state.comments.find((a) => a.id === c.replyToId) || null : null),
    betId: (c) => (c.topic.betId ? ctx.state.bets.find((b) => b.id === c.topic.betId) || null : null),
    gameId: (c) => {
      if (!c.topic.gameId) return null;
      const games = Array.isArray(ctx.state.leagues) ? ctx.state.leagues : [];
      return games.find((g) => String(g.id) === c.topic.gameId) || null;
    },
  },
});
