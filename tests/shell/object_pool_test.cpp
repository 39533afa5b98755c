/*
 * Checks which object a pool hands out next and which it takes back, with tokens that return
 * themselves through Recycle.
 */
#include "shell/object_pool.h"

#include <gmock/gmock.h>

namespace tavu {
namespace {

struct Token : IObjectPoolMethods {
  void SetupObject(int id) { SetId(id); }
  void Recycle() override { Dispose(); }
};

TEST(ObjectPool, HandsOutTheLatestReturnedOrTheFirstOfAnId) {
  auto& pool = ObjectPool<Token>::Instance();
  const std::vector tokens{pool.GetObjectFromPool(5), pool.GetObjectFromPool(5), pool.GetObjectFromPool(7)};
  for (const Ref<Token>& token : tokens) token->Recycle();
  // No free token has id 9, so a fresh one with id 0 comes back and the three stay pooled.
  EXPECT_EQ(pool.GetObjectFromPoolById(9)->Id(), 0);
  // Of the two with id 5, the one returned later is found.
  EXPECT_EQ(pool.GetObjectFromPoolById(5), tokens[1]);
  EXPECT_EQ(pool.GetObjectFromPool(), tokens[2]);
  EXPECT_EQ(PoolManager::ObjectPools().at("Token")->FreeCount(), 1);
}

TEST(ObjectPool, TakesBackOnlyItsOwnObjectsOnceEachUpToTheCap) {
  auto& pool = ObjectPool<Token>::Instance();
  std::vector<Ref<Token>> tokens;
  for (int i = 0; i < 2005; ++i) tokens.push_back(pool.GetObjectFromPool());
  tokens[0]->Recycle();
  tokens[0]->Recycle();
  // A copy was never handed out by the pool, so it is refused.
  MakeRef<Token>(*tokens[1])->Recycle();
  EXPECT_EQ(pool.FreeCount(), 1);
  for (const Ref<Token>& token : tokens) token->Recycle();
  // Of 2005 tokens the pool keeps 1999.
  EXPECT_EQ(pool.FreeCount(), 1999);
}

}  // namespace
}  // namespace tavu
